// The shadings of gradients: the objects each record gives, their order and numbers,
// the names the resources give them, and the records that are left out. The records
// come from a stand-in form image, as the image library hands them over.
#include "pdf/writer/shaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/extgstateobj.h"
#include "commons/graphics/gradients.h"
#include "commons/indirectobj.h"
#include "commons/objects.h"
#include "outside/img/interface/imgformat.h"
#include "tests/support/logcapture.h"

namespace {

// Gives a record of type 2 whose axis runs from (0, 1) to (10, 11); all four numbers differ, so a
// swapped coordinate shows in the expected /Coords.
SGradient linear(std::vector<std::pair<const char*, float>> stops, bool opacity = false) {
  SGradient g;
  for (const auto& [colour, offset] : stops) g.stops.push_back(SGradColor{SColor(colour), offset});
  g.type = 2;
  g.startX = 0;
  g.startY = 1;
  g.endX = 10;
  g.endY = 11;
  // One flag only: the end that is not given comes out as false, hence "/Extend [true false]" in
  // the first test.
  g.extend = {true};
  g.hasOpacity = opacity;
  return g;
}

// A vector image whose writing appends its gradients to the document's list.
class TGradientForm : public TImageFormat {
public:
  explicit TGradientForm(std::vector<SGradient> gradients) : gradients_(std::move(gradients)) {}
  // Touches nothing but the list, so each object a test finds afterwards was written by
  // g_setupShaders and the first of them is number 1 in the order.
  std::uint64_t writeObjects(TObjects&, const std::string&, TGradients* list, ColorSpace, ConvertImages) override {
    for (const SGradient& g : gradients_) list->add(g);
    return 0;
  }
  bool isFormObject() const override { return true; }

private:
  std::vector<SGradient> gradients_;
};

// What one test works on: write() fills the list and then the objects, and the readers below pick
// objects by their place in the writing order, not by number. The log is captured from
// construction on, so the warnings of write() are in it.
struct SShaders {
  TObjects objects;
  TGradients list;
  TLogCapture log;
  // The form pass, then the shadings.
  void write(std::vector<SGradient> gradients) {
    TGradientForm form(std::move(gradients));
    form.writeObjects(objects, "out", &list, ColorSpace::Auto, ConvertImages::No);
    // The shared_ptr made here lives until the call has returned, so the log cannot go while the
    // shadings are written.
    g_setupShaders(objects, list, 200, 100, std::shared_ptr<TLog>(g_log).get());
  }
  // The number of the k-th object written (from 1) and its text.
  std::uint64_t num(std::size_t k) const { return k <= objects.order().size() ? objects.order()[k - 1] : 0; }
  // A place past the end gives "0 0 R", so a test with too few objects fails on the comparison and
  // never reads beyond the order.
  std::string ref(std::size_t k) const { return std::to_string(num(k)) + " 0 R"; }
  std::string text(std::size_t k) {
    // An object that is not found gives an empty text, which fails the checks that follow instead
    // of ending the run on a null pointer.
    TBaseObject* o = objects.get(num(k));
    return o ? o->toPDF()->to_string() : std::string();
  }
  std::vector<std::string> comments() {
    std::vector<std::string> out;
    for (std::uint64_t n : objects.order()) out.push_back(objects.get(n)->comment());
    return out;
  }
};

// Looks for a part only, so a test does not depend on the other keys of the dictionary or on their
// order.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(Shaders, ALinearGradientOfTwoStops) {
  SShaders s;
  s.write({linear({{"red", 0}, {"blue", 1}})});
  ASSERT_EQ(s.objects.order().size(), 4u);
  // The function stands before the stop it refers to, and the pattern after its shading, so
  // references point both forwards and backwards in the order.
  EXPECT_EQ(s.comments(), (std::vector<std::string>{"Gradient type 2", "Stops", "Linear", "Pattern object"}));
  const std::string f = s.text(1);
  EXPECT_TRUE(has(f, "/FunctionType 3")) << f;
  // Two stops bound one interval: one function, no inner bound and a single 0 1 pair to encode.
  EXPECT_TRUE(has(f, "/Functions [" + s.ref(2) + "]")) << f;
  EXPECT_TRUE(has(f, "/Bounds []")) << f;
  EXPECT_TRUE(has(f, "/Encode [0 1]")) << f;
  const std::string stop = s.text(2);
  EXPECT_TRUE(has(stop, "/C0 [1.000 0.000 0.000]")) << stop;
  EXPECT_TRUE(has(stop, "/C1 [0.000 0.000 1.000]")) << stop;
  EXPECT_TRUE(has(stop, "/N 1")) << stop;
  const std::string shading = s.text(3);
  EXPECT_TRUE(has(shading, "/ShadingType 2")) << shading;
  EXPECT_TRUE(has(shading, "/ColorSpace /DeviceRGB")) << shading;
  EXPECT_TRUE(has(shading, "/Coords [0.000 1.000 10.000 11.000]")) << shading;
  EXPECT_TRUE(has(shading, "/Function " + s.ref(1))) << shading;
  EXPECT_TRUE(has(shading, "/Extend [true false]")) << shading;
  const std::string p = s.text(4);
  EXPECT_TRUE(has(p, "/Type /Pattern")) << p;
  EXPECT_TRUE(has(p, "/Shading " + s.ref(3))) << p;
  ASSERT_EQ(s.list.count(), 1u);
  // The numbers go back into the record, which is where the resources can find the shading and the
  // pattern.
  EXPECT_EQ(s.list.items()[0].shadingNum, s.num(3));
  EXPECT_EQ(s.list.items()[0].patternNum, s.num(4));
}

TEST(Shaders, ThreeStopsAndARadialGradient) {
  SShaders s;
  // Opacity is set so that this gradient gives a second shading, the one for luminosity, with the
  // same coordinates.
  SGradient radial = linear({{"red", 0}, {"blue", 1}}, true);
  radial.type = 3;
  radial.endRadius = 5;
  s.write({linear({{"red", 0}, {"#00ff00", 0.25f}, {"blue", 1}}), radial});
  const std::string f = s.text(1);
  // Three stops make two intervals, so there are two functions, one inner bound (the middle
  // offset, 0.25) and two pairs to encode.
  EXPECT_TRUE(has(f, "/Functions [" + s.ref(2) + " " + s.ref(3) + "]")) << f;
  EXPECT_TRUE(has(f, "/Bounds [0.250]")) << f;
  EXPECT_TRUE(has(f, "/Encode [0 1 0 1]")) << f;
  // The radial one without a start radius: 0 in its colour and its luminosity shading.
  int zeros = 0;
  // Goes through all objects, because the place of the radial shadings after the first gradient's
  // objects is not what is tested here.
  for (std::size_t k = 1; k <= s.objects.order().size(); ++k)
    if (has(s.text(k), "/Coords [0.000 1.000 0.000 10.000 11.000 5.000]")) ++zeros;
  EXPECT_EQ(zeros, 2);
}

TEST(Shaders, TransparencyAddsASoftMaskAndAGraphicsState) {
  SShaders s;
  // The two gradients are equal on purpose: nothing is shared between them, and 2 x 11 = 22
  // objects are expected.
  s.write({linear({{"red", 0}, {"blue", 1}}, true), linear({{"red", 0}, {"blue", 1}}, true)});
  // Eleven objects a gradient, in this order.
  const std::vector<std::string> one{"Gradient type 2", "Stops", "", "", "Linear", "Pattern object",
                                     "Luminosity pattern", "", "Extend size of viewing box", "", ""};
  std::vector<std::string> both = one;
  both.insert(both.end(), one.begin(), one.end());
  EXPECT_EQ(s.comments(), both);
  // Each adds a record of its luminosity shading: Sh1 to Sh4.
  ASSERT_EQ(s.list.count(), 4u);
  // The added records follow the given ones, at indexes 2 and 3. The luminosity shading is the 7th
  // object of its gradient, so the second one is at 11 + 7 = 18.
  EXPECT_EQ(s.list.items()[2].shadingNum, s.num(7));
  EXPECT_EQ(s.list.items()[3].shadingNum, s.num(18));
  // An added record only carries a number: it has no stops and gives no objects of its own.
  EXPECT_TRUE(s.list.items()[2].stops.empty());
  const std::string g = s.text(4);
  // A single component, as the luminosity function works in grey; red without transparency starts
  // at the full value.
  EXPECT_TRUE(has(g, "/C0 [1.000]")) << g;
  const std::string form = s.text(9);
  // The box reaches beyond the 200 by 100 given to g_setupShaders: -200 / 2, -100 / 2, 2 x 200 and
  // 2 x 100.
  EXPECT_TRUE(has(form, "/BBox [-100.000 -50.000 400.000 200.000]")) << form;
  // The name p3 fits the first added record, the third in the list after the two gradients.
  EXPECT_TRUE(has(form, "/Pattern << /p3 " + s.ref(8) + " >>")) << form;
  EXPECT_TRUE(has(form, "/Group << /Type /Group /S /Transparency /CS /DeviceGray >>")) << form;
  // The chain is followed from the inside out: the form paints the luminosity pattern, the mask
  // takes the form as its group, and the graphics state takes the mask.
  const std::string mask = s.text(10);
  EXPECT_TRUE(has(mask, "/Type /Mask /S /Luminosity")) << mask;
  EXPECT_TRUE(has(mask, "/G " + s.ref(9))) << mask;
  const std::string state = s.text(11);
  EXPECT_TRUE(has(state, "/SMask " + s.ref(10))) << state;
  EXPECT_TRUE(has(state, "/AIS false")) << state;
  // TGS1 and TGS2 name the states, which keep their numbers.
  const TObjects::TList& states = s.objects.getListByObjectType(ObjectType::ExtGState);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(static_cast<const TExtGStateObject*>(states[0])->tgs(), 1u);
  // The state is the last object of its gradient, so the second one is at 11 + 11 = 22.
  EXPECT_EQ(states[0]->num(), s.num(11));
  EXPECT_EQ(static_cast<const TExtGStateObject*>(states[1])->tgs(), 2u);
  EXPECT_EQ(states[1]->num(), s.num(22));
}

TEST(Shaders, RecordsThatCannotBeWrittenAreLeftOut) {
  SShaders s;
  SGradient other = linear({{"red", 0}, {"blue", 1}});
  other.type = 4;
  // The two bad records come first, so the third shows that they neither stop the walk nor leave
  // objects before its own: its shading is still the third object.
  s.write({other, linear({{"red", 0}}), linear({{"red", 0}, {"blue", 1}})});
  // Only the third gives objects; the other two no numbers and a warning each.
  EXPECT_EQ(s.objects.order().size(), 4u);
  // A shading number of 0 marks a record for which nothing was written.
  EXPECT_EQ(s.list.items()[0].shadingNum, 0u);
  EXPECT_EQ(s.list.items()[1].shadingNum, 0u);
  EXPECT_EQ(s.list.items()[2].shadingNum, s.num(3));
  EXPECT_TRUE(has(s.log.text(), "A gradient of type 4 with 2 stops is left out")) << s.log.text();
  EXPECT_TRUE(has(s.log.text(), "A gradient of type 2 with 1 stops is left out")) << s.log.text();
}

TEST(Shaders, AnEmptyListWritesNothing) {
  SShaders s;
  s.write({});
  EXPECT_TRUE(s.objects.order().empty());
}

TEST(Gradients, ACopyInAnotherSpace) {
  SGradientInfo info;
  info.stops.push_back(SGradColor{SColor("red"), 0});
  // The colours are converted along with the space: red is (1, 0, 0), so cyan is 1 - 1 = 0,
  // magenta and yellow are 1 - 0 = 1, and no black is left to take out.
  const SGradient g = info.makeCopy(ColorSpace::Cmyk);
  EXPECT_EQ(g.colorSpace, ColorSpace::Cmyk);
  EXPECT_EQ(g.stops[0].color.toOUT(), "0.000 1.000 1.000 0.000");
}
