// Writes the width tables of the standard fonts (stdwidths.cpp) from the AFM files of
// Debian's fonts-urw-base35, laying each table out by glyph name through the font's
// encoding: WinAnsiEncoding for Times and Helvetica, the built-in encodings of Symbol
// and ZapfDingbats.
//
//   stdwidths_gen AFMDIR OUTPUT          write the tables
//   stdwidths_gen --check AFMDIR FILE    exit 1 when FILE is not what would be written
#include <cstdio>
#include <fstream>
#include <iterator>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using TEncoding = std::vector<std::pair<int, const char*>>;

const TEncoding& winAnsi() {
  static const TEncoding e = [] {
    TEncoding t;
    const char* ascii[] = {"space",        "exclam",     "quotedbl",     "numbersign", "dollar",     "percent",
                           "ampersand",    "quotesingle", "parenleft",   "parenright", "asterisk",   "plus",
                           "comma",        "hyphen",     "period",       "slash",      "zero",       "one",
                           "two",          "three",      "four",         "five",       "six",        "seven",
                           "eight",        "nine",       "colon",        "semicolon",  "less",       "equal",
                           "greater",      "question",   "at",           "A",          "B",          "C",
                           "D",            "E",          "F",            "G",          "H",          "I",
                           "J",            "K",          "L",            "M",          "N",          "O",
                           "P",            "Q",          "R",            "S",          "T",          "U",
                           "V",            "W",          "X",            "Y",          "Z",          "bracketleft",
                           "backslash",    "bracketright", "asciicircum", "underscore", "grave",     "a",
                           "b",            "c",          "d",            "e",          "f",          "g",
                           "h",            "i",          "j",            "k",          "l",          "m",
                           "n",            "o",          "p",            "q",          "r",          "s",
                           "t",            "u",          "v",            "w",          "x",          "y",
                           "z",            "braceleft",  "bar",          "braceright", "asciitilde"};
    static_assert(std::size(ascii) == 95);
    for (int c = 32; c <= 126; ++c) t.emplace_back(c, ascii[c - 32]);
    const char* high[] = {
        "Euro",         nullptr,       "quotesinglbase", "florin",       "quotedblbase", "ellipsis",
        "dagger",       "daggerdbl",   "circumflex",     "perthousand",  "Scaron",       "guilsinglleft",
        "OE",           nullptr,       "Zcaron",         nullptr,        nullptr,        "quoteleft",
        "quoteright",   "quotedblleft", "quotedblright", "bullet",       "endash",       "emdash",
        "tilde",        "trademark",   "scaron",         "guilsinglright", "oe",         nullptr,
        "zcaron",       "Ydieresis",   "space",          "exclamdown",   "cent",         "sterling",
        "currency",     "yen",         "brokenbar",      "section",      "dieresis",     "copyright",
        "ordfeminine",  "guillemotleft", "logicalnot",   "hyphen",       "registered",   "macron",
        "degree",       "plusminus",   "twosuperior",    "threesuperior", "acute",       "mu",
        "paragraph",    "periodcentered", "cedilla",     "onesuperior",  "ordmasculine", "guillemotright",
        "onequarter",   "onehalf",     "threequarters",  "questiondown", "Agrave",       "Aacute",
        "Acircumflex",  "Atilde",      "Adieresis",      "Aring",        "AE",           "Ccedilla",
        "Egrave",       "Eacute",      "Ecircumflex",    "Edieresis",    "Igrave",       "Iacute",
        "Icircumflex",  "Idieresis",   "Eth",            "Ntilde",       "Ograve",       "Oacute",
        "Ocircumflex",  "Otilde",      "Odieresis",      "multiply",     "Oslash",       "Ugrave",
        "Uacute",       "Ucircumflex", "Udieresis",      "Yacute",       "Thorn",        "germandbls",
        "agrave",       "aacute",      "acircumflex",    "atilde",       "adieresis",    "aring",
        "ae",           "ccedilla",    "egrave",         "eacute",       "ecircumflex",  "edieresis",
        "igrave",       "iacute",      "icircumflex",    "idieresis",    "eth",          "ntilde",
        "ograve",       "oacute",      "ocircumflex",    "otilde",       "odieresis",    "divide",
        "oslash",       "ugrave",      "uacute",         "ucircumflex",  "udieresis",    "yacute",
        "thorn",        "ydieresis"};
    static_assert(std::size(high) == 128);
    for (int c = 128; c <= 255; ++c)
      if (high[c - 128]) t.emplace_back(c, high[c - 128]);
    return t;
  }();
  return e;
}

const TEncoding& symbol() {
  static const TEncoding e = [] {
    TEncoding t;
    const char* low[] = {"space",        "exclam",      "universal",    "numbersign",   "existential", "percent",
                         "ampersand",    "suchthat",    "parenleft",    "parenright",   "asteriskmath", "plus",
                         "comma",        "minus",       "period",       "slash",        "zero",        "one",
                         "two",          "three",       "four",         "five",         "six",         "seven",
                         "eight",        "nine",        "colon",        "semicolon",    "less",        "equal",
                         "greater",      "question",    "congruent",    "Alpha",        "Beta",        "Chi",
                         "Delta",        "Epsilon",     "Phi",          "Gamma",        "Eta",         "Iota",
                         "theta1",       "Kappa",       "Lambda",       "Mu",           "Nu",          "Omicron",
                         "Pi",           "Theta",       "Rho",          "Sigma",        "Tau",         "Upsilon",
                         "sigma1",       "Omega",       "Xi",           "Psi",          "Zeta",        "bracketleft",
                         "therefore",    "bracketright", "perpendicular", "underscore", "radicalex",   "alpha",
                         "beta",         "chi",         "delta",        "epsilon",      "phi",         "gamma",
                         "eta",          "iota",        "phi1",         "kappa",        "lambda",      "mu",
                         "nu",           "omicron",     "pi",           "theta",        "rho",         "sigma",
                         "tau",          "upsilon",     "omega1",       "omega",        "xi",          "psi",
                         "zeta",         "braceleft",   "bar",          "braceright",   "similar"};
    static_assert(std::size(low) == 95);
    for (int c = 32; c <= 126; ++c) t.emplace_back(c, low[c - 32]);
    const char* high[] = {
        "Euro",           "Upsilon1",       "minute",         "lessequal",      "fraction",      "infinity",
        "florin",         "club",           "diamond",        "heart",          "spade",         "arrowboth",
        "arrowleft",      "arrowup",        "arrowright",     "arrowdown",      "degree",        "plusminus",
        "second",         "greaterequal",   "multiply",       "proportional",   "partialdiff",   "bullet",
        "divide",         "notequal",       "equivalence",    "approxequal",    "ellipsis",      "arrowvertex",
        "arrowhorizex",   "carriagereturn", "aleph",          "Ifraktur",       "Rfraktur",      "weierstrass",
        "circlemultiply", "circleplus",     "emptyset",       "intersection",   "union",         "propersuperset",
        "reflexsuperset", "notsubset",      "propersubset",   "reflexsubset",   "element",       "notelement",
        "angle",          "gradient",       "registerserif",  "copyrightserif", "trademarkserif", "product",
        "radical",        "dotmath",        "logicalnot",     "logicaland",     "logicalor",     "arrowdblboth",
        "arrowdblleft",   "arrowdblup",     "arrowdblright",  "arrowdbldown",   "lozenge",       "angleleft",
        "registersans",   "copyrightsans",  "trademarksans",  "summation",      "parenlefttp",   "parenleftex",
        "parenleftbt",    "bracketlefttp",  "bracketleftex",  "bracketleftbt",  "bracelefttp",   "braceleftmid",
        "braceleftbt",    "braceex",        "apple",          "angleright",     "integral",      "integraltp",
        "integralex",     "integralbt",     "parenrighttp",   "parenrightex",   "parenrightbt",  "bracketrighttp",
        "bracketrightex", "bracketrightbt", "bracerighttp",   "bracerightmid",  "bracerightbt"};
    static_assert(std::size(high) == 95);
    for (int c = 160; c <= 254; ++c) t.emplace_back(c, high[c - 160]);
    return t;
  }();
  return e;
}

const TEncoding& zapfDingbats() {
  static const TEncoding e = [] {
    TEncoding t;
    const char* low[] = {"space", "a1",  "a2",  "a202", "a3",  "a4",   "a5",  "a119", "a118", "a117", "a11", "a12",
                         "a13",   "a14", "a15", "a16",  "a105", "a17", "a18", "a19",  "a20",  "a21",  "a22", "a23",
                         "a24",   "a25", "a26", "a27",  "a28", "a6",   "a7",  "a8",   "a9",   "a10",  "a29", "a30",
                         "a31",   "a32", "a33", "a34",  "a35", "a36",  "a37", "a38",  "a39",  "a40",  "a41", "a42",
                         "a43",   "a44", "a45", "a46",  "a47", "a48",  "a49", "a50",  "a51",  "a52",  "a53", "a54",
                         "a55",   "a56", "a57", "a58",  "a59", "a60",  "a61", "a62",  "a63",  "a64",  "a65", "a66",
                         "a67",   "a68", "a69", "a70",  "a71", "a72",  "a73", "a74",  "a203", "a75",  "a204", "a76",
                         "a77",   "a78", "a79", "a81",  "a82", "a83",  "a84", "a97",  "a98",  "a99",  "a100"};
    static_assert(std::size(low) == 95);
    for (int c = 32; c <= 126; ++c) t.emplace_back(c, low[c - 32]);
    const char* mid[] = {"a89", "a90", "a93", "a94", "a91", "a92", "a205", "a85", "a206", "a86", "a87", "a88", "a95", "a96"};
    static_assert(std::size(mid) == 14);
    for (int c = 128; c <= 141; ++c) t.emplace_back(c, mid[c - 128]);
    const char* high[] = {
        "a101", "a102", "a103", "a104", "a106", "a107", "a108", "a112", "a111", "a110", "a109", "a120", "a121", "a122",
        "a123", "a124", "a125", "a126", "a127", "a128", "a129", "a130", "a131", "a132", "a133", "a134", "a135", "a136",
        "a137", "a138", "a139", "a140", "a141", "a142", "a143", "a144", "a145", "a146", "a147", "a148", "a149", "a150",
        "a151", "a152", "a153", "a154", "a155", "a156", "a157", "a158", "a159", "a160", "a161", "a163", "a164", "a196",
        "a165", "a192", "a166", "a167", "a168", "a169", "a170", "a171", "a172", "a173", "a162", "a174", "a175", "a176",
        "a177", "a178", "a179", "a193", "a180", "a199", "a181", "a200", "a182", nullptr, "a201", "a183", "a184", "a197",
        "a185", "a194", "a198", "a186", "a195", "a187", "a188", "a189", "a190", "a191"};
    static_assert(std::size(high) == 94);
    for (int c = 161; c <= 254; ++c)
      if (high[c - 161]) t.emplace_back(c, high[c - 161]);
    return t;
  }();
  return e;
}

// Glyph name -> advance width, from the "C ... ; WX w ; N name ;" lines.
std::map<std::string, int> readAfm(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::map<std::string, int> widths;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("C ", 0) != 0) continue;
    std::istringstream fields(line);
    std::string token, name;
    int width = -1;
    while (fields >> token) {
      if (token == "WX") fields >> width;
      if (token == "N") fields >> name;
    }
    if (width >= 0 && !name.empty()) widths.emplace(name, width);
  }
  if (widths.empty()) throw std::runtime_error("no metrics in " + path);
  return widths;
}

enum class Fill { Text, Symbol, Dingbats };

std::vector<int> table(const std::string& afm, const TEncoding& encoding, Fill fill) {
  const std::map<std::string, int> widths = readAfm(afm);
  const auto width = [&](const std::string& name) {
    auto it = widths.find(name);
    if (it == widths.end()) throw std::runtime_error("no glyph '" + name + "' in " + afm);
    return it->second;
  };
  std::vector<int> t(256, 0);
  for (const auto& [code, name] : encoding) t[code] = width(name);
  switch (fill) {
    case Fill::Text:
      // Control codes as the space; 127 and the codes WinAnsi leaves empty as the bullet.
      for (int c = 0; c <= 32; ++c) t[c] = width("space");
      for (int c : {127, 129, 141, 143, 144, 157}) t[c] = width("bullet");
      break;
    case Fill::Symbol:
      for (int c = 0; c <= 32; ++c) t[c] = 250;
      break;
    case Fill::Dingbats:
      for (int c = 0; c <= 31; ++c) t[c] = 0;
      t[32] = 278;
      break;
  }
  return t;
}

std::string generate(const std::string& dir) {
  struct SFont {
    const char* name;
    const char* afm;
    const TEncoding& encoding;
    Fill fill;
  };
  const SFont fonts[] = {
      {"kTimesRomanWidths", "NimbusRoman-Regular.afm", winAnsi(), Fill::Text},
      {"kTimesBoldWidths", "NimbusRoman-Bold.afm", winAnsi(), Fill::Text},
      {"kTimesItalicWidths", "NimbusRoman-Italic.afm", winAnsi(), Fill::Text},
      {"kTimesBoldItalicWidths", "NimbusRoman-BoldItalic.afm", winAnsi(), Fill::Text},
      {"kHelveticaWidths", "NimbusSans-Regular.afm", winAnsi(), Fill::Text},
      {"kHelveticaBoldWidths", "NimbusSans-Bold.afm", winAnsi(), Fill::Text},
      {"kSymbolWidths", "StandardSymbolsPS.afm", symbol(), Fill::Symbol},
      {"kZapfDingbatsWidths", "D050000L.afm", zapfDingbats(), Fill::Dingbats},
  };
  std::ostringstream out;
  out << "// Generated by stdwidths_gen from the AFM files of fonts-urw-base35; do not edit.\n"
         "#include \"fnt/stdwidths.h\"\n";
  for (const SFont& f : fonts) {
    const std::vector<int> t = table(dir + "/" + f.afm, f.encoding, f.fill);
    out << "\n// " << f.afm << "\nconst TStdWidths " << f.name << " = {{\n";
    for (int c = 0; c < 256; ++c) out << (c % 16 == 0 ? "    " : " ") << t[c] << (c % 16 == 15 ? ",\n" : ",");
    out << "}};\n";
  }
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 4 && std::string(argv[1]) == "--check") {
      std::ifstream in(argv[3]);
      std::ostringstream existing;
      existing << in.rdbuf();
      if (existing.str() != generate(argv[2])) {
        std::cerr << argv[3] << " differs from the tables made from " << argv[2] << "\n";
        return 1;
      }
      return 0;
    }
    if (argc == 3) {
      std::ofstream(argv[2]) << generate(argv[1]);
      return 0;
    }
    std::cerr << "usage: stdwidths_gen AFMDIR OUTPUT | --check AFMDIR FILE\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
