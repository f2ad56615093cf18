/*
 * Turns gradient records into PDF objects. For each record the functions are written first, then
 * the shading that refers to them, then the pattern that refers to the shading. Transparency
 * repeats this chain in gray and wraps it in a form, a mask and a graphics state. Objects refer to
 * each other by number, so each is added after those it names, except that a stitching function
 * names its segments in advance.
 */
#include "pdf/writer/shaders.h"

#include <string>
#include <vector>

#include "commons/consts.h"
#include "commons/extgstateobj.h"
#include "commons/graphics/gradients.h"
#include "commons/indirectobj.h"
#include "commons/log.h"
#include "commons/numtext.h"
#include "commons/objects.h"
#include "pdf/writer/assembly.h"

namespace {

// PDF has no exponent notation for numbers, so floats are written with fixed decimals.
std::string f3(float v) { return finiteFixedText(v, 3); }
std::string f2(float v) { return finiteFixedText(v, 2); }
std::string n(std::uint64_t v) { return std::to_string(v); }

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out += ' ';
    out += p;
  }
  return out;
}

// A stitching function over the segments whose own functions follow it; segment j goes
// from stop j to stop j + 1 with the values `value` gives.
template <class V>
std::uint64_t stitching(TObjects& objects, const SGradient& g, const char* comment, const char* segmentComment,
                        V value) {
  // Needs at least two stops, which g_setupShaders checks: with none, the unsigned subtraction
  // would wrap.
  const std::size_t s = g.stops.size() - 1;
  TIndirectObject* f = objects.add(0);
  if (comment) f->comment(comment);
  const std::uint64_t first = f->num();
  std::vector<std::string> functions, bounds, encode;
  for (std::size_t j = 0; j < s; ++j) {
    // The segments do not exist yet. Their numbers are foretold from the function's own, so no
    // other object may be added before the second loop is done.
    functions.push_back(oref(first + 1 + j));
    encode.push_back("0 1");
    // Only inner stops are bounds, one fewer than the segments: offsets 0, 0.3 and 1 give two
    // functions, the bound 0.3 and the encoding 0 1 0 1. Two stops give an empty array.
    if (j + 1 < s) bounds.push_back(f3(g.stops[j + 1].offset));
  }
  f->args("FunctionType").value = "3";
  f->args("Domain").value = "[0 1]";
  f->args("Functions").value = "[" + joined(functions) + "]";
  f->args("Bounds").value = "[" + joined(bounds) + "]";
  f->args("Encode").value = "[" + joined(encode) + "]";
  for (std::size_t j = 0; j < s; ++j) {
    TIndirectObject* seg = objects.add(0);
    if (segmentComment) seg->comment(segmentComment);
    seg->args("FunctionType").value = "2";
    seg->args("Domain").value = "[0 1]";
    seg->args("C0").value = "[" + value(g.stops[j]) + "]";
    seg->args("C1").value = "[" + value(g.stops[j + 1]) + "]";
    // Exponent 1 makes the change from C0 to C1 linear.
    seg->args("N").value = "1";
  }
  return first;
}

std::string coords(const SGradient& g) {
  if (g.type == 2) return "[" + f3(g.startX) + " " + f3(g.startY) + " " + f3(g.endX) + " " + f3(g.endY) + "]";
  // A start radius that is not set is 0 (f3 writes the no-number value as 0).
  return "[" + f3(g.startX) + " " + f3(g.startY) + " " + f3(g.startRadius) + " " + f3(g.endX) + " " + f3(g.endY) +
         " " + f3(g.endRadius) + "]";
}

// Entries not given count as false: a list holding just true gives [true false].
std::string extend(const SGradient& g) {
  auto at = [&](std::size_t i) { return i < g.extend.size() && g.extend[i] ? "true" : "false"; };
  return std::string("[") + at(0) + " " + at(1) + "]";
}

// PatternType 2 is a shading pattern. No Matrix is written, so the shading's coordinates count in
// the default coordinate system of the page or form that uses it.
std::uint64_t pattern(TObjects& objects, std::uint64_t shading, const char* comment) {
  TIndirectObject* p = objects.add(0);
  if (comment) p->comment(comment);
  p->args({"Type", "Pattern"});
  p->args("PatternType").value = "2";
  p->args("Shading").value = oref(shading);
  return p->num();
}

}  // namespace

void g_setupShaders(TObjects& objects, TGradients& gradients, float w, float h, TLog* log) {
  const std::size_t count = gradients.count();
  for (std::size_t i = 0; i < count; ++i) {
    // The list grows below: the record is taken by position each time.
    SGradient g = gradients.items()[i];
    // Only linear and radial gradients of two stops or more have a shading to write.
    if ((g.type != 2 && g.type != 3) || g.stops.size() < 2) {
      g_logExclamation(log, "A gradient of type %d with %u stops is left out", g.type,
                    static_cast<std::uint64_t>(g.stops.size()));
      continue;
    }
    // Counted by position in the list, so a record left out still uses up its number: the record
    // at index 2 gets 3 even if the one before it was skipped.
    const std::uint64_t k = i + 1;
    std::uint64_t colour = 0, opacity = 0;
    if (!g.noColorShading)
      colour = stitching(objects, g, ("Gradient type " + std::to_string(g.type)).c_str(), "Stops",
                         [](const SGradColor& c) { return c.color.toOUT(); });
    // The same stops give a second function with one value each, the alpha, for the gray shading
    // below.
    if (g.hasOpacity)
      opacity = stitching(objects, g, nullptr, nullptr, [](const SGradColor& c) { return f3(c.color.alpha()); });
    if (!g.noColorShading) {
      TIndirectObject* s = objects.add(0);
      s->comment(g.type == 2 ? "Linear" : "Radial");
      s->args("ShadingType").value = std::to_string(g.type);
      s->args({"ColorSpace", colorSpace2Device(g.colorSpace)});
      s->args("Coords").value = coords(g);
      s->args("Function").value = oref(colour);
      s->args("Extend").value = extend(g);
    }
    g.shadingNum = objects.curNum();
    g.patternNum = pattern(objects, g.shadingNum, "Pattern object");
    // g is a copy, so the numbers must also be stored in the list, or they would be lost.
    gradients.items()[i].shadingNum = g.shadingNum;
    gradients.items()[i].patternNum = g.patternNum;
    if (!g.hasOpacity) continue;

    // Same geometry as the colour shading, but with alpha as gray: in a luminosity mask an alpha
    // of 1 is white and shows the gradient fully, 0 is black and hides it.
    TIndirectObject* l = objects.add(0);
    l->comment("Luminosity pattern");
    l->args("ShadingType").value = std::to_string(g.type);
    l->args({"ColorSpace", "DeviceGray"});
    l->args("Coords").value = coords(g);
    l->args("Function").value = oref(opacity);
    l->args("Extend").value = extend(g);
    const std::uint64_t luminosity = l->num();
    SGradient own;
    own.shadingNum = luminosity;
    gradients.add(own);

    const std::uint64_t p2 = pattern(objects, luminosity, nullptr);

    // Only names the pattern inside the form below; the drawing and the form's Resources must use
    // the same name.
    const std::uint64_t q = i + count + 1;
    TIndirectObject* x = objects.add(0);
    x->comment("Extend size of viewing box");
    // For a page 600 wide and 800 high the rectangle starts at -300 -400 and measures 1200 by
    // 1600, so it covers the page with a margin of half its size on each side.
    const std::string drawing = "q /a0 gs /Pattern cs /p" + n(q) + " scn -" + f2(w / 2) + " -" + f2(h / 2) + " " +
                                f2(2 * w) + " " + f2(2 * h) + " re f Q\n";
    const TMemory stream(drawing);
    x->setStream(&stream, "");
    x->args({"Type", "XObject"});
    x->args({"Subtype", "Form"});
    x->args("FormType").value = "1";
    x->args("BBox").value = "[-" + f3(w / 2) + " -" + f3(h / 2) + " " + f3(2 * w) + " " + f3(2 * h) + "]";
    // A luminosity mask needs a transparency group; its gray colour space matches the shading.
    x->args("Group").value = "<< /Type /Group /S /Transparency /CS /DeviceGray >>";
    x->args("Resources").value =
        "<< /ExtGState << /a0 << /ca 1 /CA 1 >> >> /Pattern << /p" + n(q) + " " + oref(p2) + " >> >>";

    TIndirectObject* m = objects.add(0);
    m->args({"Type", "Mask", "S", "Luminosity"});
    m->args("G").value = oref(x->num());

    TIndirectObject* e = objects.add(0);
    e->args({"Type", "ExtGState"});
    e->args("SMask").value = oref(m->num());
    e->args("AIS").value = "false";

    // Named TGS k in the resources, pointing at E; not numbered again.
    std::unique_ptr<TBaseObject> state = objects.createCustom(ObjectType::ExtGState);
    static_cast<TExtGStateObject*>(state.get())->tgs(k);
    // Takes the number of the graphics state just written, so the name leads to that object and no
    // second one is made.
    state->num(e->num());
    objects.addCustom(std::move(state), true);
  }
}
