#pragma once
// Paragraphs of a loaded document measured into lines of stand-in bands. The text nodes
// are replaced by a least text run that places its blank-separated words one by one, so
// the inline objects around them can be measured as a paragraph measures them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fnt/fontcourierboldobliquestand.h"
#include "fnt/fontcourierboldstand.h"
#include "fnt/fontcourierobliquestand.h"
#include "pdf/docparser.h"
#include "pdf/document.h"
#include "pdf/models/measurechain.h"
#include "pdf/models/model.h"
#include "pdf/pdfobject.h"
#include "pdf/views/bandview.h"
#include "pdf/views/typographyview.h"
#include "pdf/words/wordtext.h"
#include "tests/pdf/package.h"
#include "tests/words/wordsfixture.h"

// A band of a fixed width; a word that does not fit is refused, except by an empty band.
class TTestBand : public TBandView {
public:
  TTestBand(float width, bool last, bool usable)
      : TBandView(nullptr, 0.0f, width, 0.0f, Placement::Only), width_(width), last_(last), usable_(usable) {}

  WordFitter tryAdd(const TWordPtr& word) override {
    if (!usable_) return WordFitter::SkipBand;
    const float w = word->width();
    if (!words.empty() && used_ + w > width_ + 0.001f) return last_ ? WordFitter::LineFinished : WordFitter::Overflow;
    if (words.empty() && w > width_ + 0.001f && !last_) return WordFitter::Overflow;
    words.push_back(word);
    used_ += w;
    return word->isBreak() ? WordFitter::LineFinished : WordFitter::Placed;
  }

  TWordList words;

private:
  float width_;
  float used_ = 0.0f;
  bool last_;
  bool usable_;
};

// A line of bands; a width of 0 or less makes a band that takes no words.
class TTestLine : public TTypographyView {
public:
  explicit TTestLine(const std::vector<float>& widths)
      : TTypographyView(nullptr, Tag::Text, "", 0, 0.0f, nullptr) {
    for (std::size_t i = 0; i < widths.size(); ++i)
      bands.push_back(std::make_unique<TTestBand>(widths[i], i + 1 == widths.size(), widths[i] > 0.0f));
  }
  float paperLeft() const override { return 0.0f; }
  float totalContentWidth() override { return 0.0f; }
  TBandView* bandView() const override { return index < bands.size() ? bands[index].get() : nullptr; }
  WordFitter nextBandView() override {
    if (index + 1 >= bands.size()) return WordFitter::LineFinished;
    ++index;
    return WordFitter::Placed;
  }
  TWordList words() const {
    TWordList out;
    for (const auto& b : bands) out.insert(out.end(), b->words.begin(), b->words.end());
    return out;
  }

  std::vector<std::unique_ptr<TTestBand>> bands;
  std::size_t index = 0;
};

// The least text run: its words in the current specification and link, placed in order.
class TStubText : public TPDFObject {
public:
  TStubText(TPDFObject* parent, TPDFObjectList* list, std::uint64_t index, std::string text)
      : TPDFObject(parent, list), text_(std::move(text)) {
    index_ = index;
    setTag(Tag::Text);
  }
  bool doMeasureContents(SDocParser& parser, TTypographyView* view, TTextStyle*) override {
    ++cycles_;
    if (!split_) {
      split_ = true;
      std::size_t i = 0;
      while (i < text_.size()) {
        while (i < text_.size() && text_[i] == ' ') ++i;
        std::size_t start = i;
        while (i < text_.size() && text_[i] != ' ') ++i;
        if (i > start)
          words_.push_back(std::make_shared<TWordText>(doc(), text_.substr(start, i - start), parser.textSpecs,
                                                       parser.link, parser.linkRef, false));
      }
    }
    while (next_ < words_.size()) {
      TBandView* band = view->bandView();
      if (!band) return false;
      const WordFitter r = band->tryAdd(words_[next_]);
      if (r == WordFitter::Placed) {
        ++next_;
        continue;
      }
      if (r == WordFitter::LineFinished || view->nextBandView() == WordFitter::LineFinished) return false;
    }
    measured_ = true;
    if (TModel* m = model()) m->addCommitingList(this);
    return handOnToNext(*this, parser, view);
  }
  bool isMeasured() const override { return split_ && next_ == words_.size(); }

private:
  std::string text_;
  TWordList words_;
  std::size_t next_ = 0;
  bool split_ = false;
};

// A document that records what is registered for the font subsets.
class TRecordingDocument : public TPDFDocument {
public:
  using TPDFDocument::TPDFDocument;
  void toSubsetsByFontKey(std::int32_t key, std::string_view text) override {
    subsetTexts.emplace_back(text);
    TPDFDocument::toSubsetsByFontKey(key, text);
  }
  std::vector<std::string> subsetTexts;
};

class LineTest : public WordsTest {
protected:
  TRecordingDocument* recorded = nullptr;

  void SetUp() override {
    WordsTest::SetUp();
    fonts->add("courier", Weight::Bold, Style::Normal, std::make_unique<TFontCourierBoldStandard>());
    fonts->add("courier", Weight::Normal, Style::Italic, std::make_unique<TFontCourierObliqueStandard>());
    fonts->add("courier", Weight::Bold, Style::Italic, std::make_unique<TFontCourierBoldObliqueStandard>());
  }

  // Loads a document of one frame whose body holds the content, styled by the sheet
  // (paragraphs are Courier 10pt, 6pt a character, unless the sheet says otherwise).
  void load(const std::string& body, const std::string& css = "") {
    const std::string xml = documentXml("<style>p { font-family: courier; font-size: 10pt } " + css +
                                        "</style><frame><region-body>" + body + "</region-body></frame>");
    auto d = std::make_unique<TRecordingDocument>("report.xml", false, "");
    recorded = d.get();
    doc = std::move(d);
    ASSERT_TRUE(doc->load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size())))
        << pkg.log();
    replaceTexts(doc->frames().at(0).get());
  }
  // The n-th block model of the body (document order, nested ones included).
  TModel* block(std::size_t n = 0) {
    std::vector<TModel*> found;
    collect(doc->frames().at(0)->child(), found);
    return n < found.size() ? found[n] : nullptr;
  }
  // The first object of the tag under root, in document order.
  static TPDFObject* find(TPDFObject* root, Tag tag) {
    for (const auto& c : root->children()) {
      if (c->tag() == tag) return c.get();
      if (TPDFObject* hit = find(c.get(), tag)) return hit;
    }
    return nullptr;
  }
  // Measures the paragraph into lines of the band widths until everything is placed
  // (at most maxLines lines).
  std::vector<std::unique_ptr<TTestLine>> measure(TModel* p, const std::vector<float>& widths,
                                                  std::size_t maxLines = 20) {
    SDocParser parser(doc.get());
    parser.pushTextSpecByCSS(p->css(true), false);
    const std::size_t depth = parser.textSpecsStack.size();
    std::vector<std::unique_ptr<TTestLine>> lines;
    while (lines.size() < maxLines) {
      lines.push_back(std::make_unique<TTestLine>(widths));
      TPDFObject* at = p->getProcessingObject();
      if (!at || measureChain(at, parser, lines.back().get(), nullptr)) break;
      EXPECT_EQ(parser.textSpecsStack.size(), depth) << "a pushed specification was not popped";
    }
    EXPECT_EQ(parser.textSpecsStack.size(), depth);
    lastParser = std::make_unique<SDocParser>(parser);
    return lines;
  }
  // The texts of the lines, words apart by blanks, lines by "|".
  static std::string texts(const std::vector<std::unique_ptr<TTestLine>>& lines) {
    std::string out;
    for (const auto& l : lines) {
      if (!out.empty()) out += "|";
      std::string line;
      for (const TWordPtr& w : l->words()) line += (line.empty() ? "" : " ") + w->to_string();
      out += line;
    }
    return out;
  }
  static TWordList allWords(const std::vector<std::unique_ptr<TTestLine>>& lines) {
    TWordList out;
    for (const auto& l : lines) {
      TWordList w = l->words();
      out.insert(out.end(), w.begin(), w.end());
    }
    return out;
  }

  std::unique_ptr<SDocParser> lastParser;

private:
  static void collect(TPDFObject* start, std::vector<TModel*>& out) {
    for (TPDFObject* o = start; o; o = o->next()) {
      if (TModel* m = o->asModel(); m && !o->asRegion()) out.push_back(m);
      collect(o->child(), out);
    }
  }
  static void replaceTexts(TPDFObject* parent) {
    auto& list = const_cast<TPDFObjectList&>(parent->children());
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i]->asContentString())
        list[i] = std::make_shared<TStubText>(parent, &list, i, list[i]->getNodeText());
      else
        replaceTexts(list[i].get());
    }
    parent->reset(false, true);
  }
};
