#pragma once
// The inline elements of a paragraph that change the look of the text they enclose:
// b, i, u, h, sub, sup and inline (a styled run that may be a link). None makes a view:
// each pushes a text spec, lets its content place its words into the current
// line and pops it again. TInlineObject holds the measuring step every inline object
// follows.
#include <string>

#include "css/textstyles.h"
#include "pdf/models/pdfobject.h"
#include "pdf/words/wordptr.h"

class TInlineObject : public TPDFObject {
public:
  using TPDFObject::TPDFObject;

  // Counts the call, advances the progress bar once in the object's life, does the
  // class's own work and, when that placed everything, registers the object for the
  // block's commit and hands on to the next sibling.
  bool doMeasureContents(SDocParser& parser, TTypographyView* view, TTextStyle* textStyle) override;
  // Offers one word to the line's current band, and to the later ones while it overflows.
  // False when it was not placed: the line is finished, or its band takes no words (the
  // line moves to its next band and the word comes again on the next line).
  static bool offerWord(TTypographyView* view, const TWordPtr& word);

protected:
  // Pops the text spec pushed before it, also when measuring throws.
  class TPoppedAtEnd {
  public:
    explicit TPoppedAtEnd(SDocParser& parser) : parser_(parser) {}
    ~TPoppedAtEnd();
    TPoppedAtEnd(const TPoppedAtEnd&) = delete;
    TPoppedAtEnd& operator=(const TPoppedAtEnd&) = delete;

  private:
    SDocParser& parser_;
  };

  // The class's own part of the step; false when the line is finished.
  virtual bool measureOwn(SDocParser& parser, TTypographyView* view) = 0;
  // The last part of the step: on to the next object of the parent.
  virtual bool handOn(SDocParser& parser, TTypographyView* view);
  // Measures the content under a text spec already pushed, popping it whatever the
  // outcome; nothing (true) without content.
  static bool measurePushed(SDocParser& parser, TTypographyView* view, TPDFObject* content, TTextStyle* textStyle);
  // Pushes the text spec of the element's whole style; without a style the current
  // one again, so that the pop that follows stays paired.
  static void pushByStyle(SDocParser& parser, TViewStyle* style);
  // The content (from the processing object) with the weight, font style and colour of
  // the style on the current text spec (b and i).
  bool measureInLook(SDocParser& parser, TTypographyView* view, TTypographyStyle* style);
  // The style fetched for the element, or null when it is of another class.
  template <class T>
  T* styleAs(bool cached) {
    return dynamic_cast<T*>(TPDFObject::css(cached));
  }
};

// b: its content in the style's weight, font style and colour.
class TBold : public TInlineObject {
public:
  using TInlineObject::TInlineObject;
  TBoldStyle* css(bool cached) override { return styleAs<TBoldStyle>(cached); }

protected:
  bool measureOwn(SDocParser& parser, TTypographyView* view) override;
};

// i: as b, with the italic style's defaults.
class TItalic : public TInlineObject {
public:
  using TInlineObject::TInlineObject;
  TItalicStyle* css(bool cached) override { return styleAs<TItalicStyle>(cached); }

protected:
  bool measureOwn(SDocParser& parser, TTypographyView* view) override;
};

// u: its content with the style's decoration (an underline unless declared otherwise).
class TUnderline : public TInlineObject {
public:
  using TInlineObject::TInlineObject;
  TUnderlineStyle* css(bool cached) override { return styleAs<TUnderlineStyle>(cached); }

protected:
  bool measureOwn(SDocParser& parser, TTypographyView* view) override;
};

// h: its content on the style's background colour, yellow unless declared.
class THighlight : public TInlineObject {
public:
  using TInlineObject::TInlineObject;
  TTypographyStyle* css(bool cached) override { return styleAs<TTypographyStyle>(cached); }

protected:
  bool measureOwn(SDocParser& parser, TTypographyView* view) override;
};

// sub and sup: their content in the element's whole style (size and baseline shift).
class TSub : public TInlineObject {
public:
  using TInlineObject::TInlineObject;
  TSubScriptStyle* css(bool cached) override { return styleAs<TSubScriptStyle>(cached); }

protected:
  bool measureOwn(SDocParser& parser, TTypographyView* view) override;
};

class TSup : public TInlineObject {
public:
  using TInlineObject::TInlineObject;
  TSuperScriptStyle* css(bool cached) override { return styleAs<TSuperScriptStyle>(cached); }

protected:
  bool measureOwn(SDocParser& parser, TTypographyView* view) override;
};

// inline: its content in the element's whole style and, with "link" or "linkref", as a
// link or a link target.
class TInline : public TInlineObject {
public:
  using TInlineObject::TInlineObject;
  TInlineStyle* css(bool cached) override { return styleAs<TInlineStyle>(cached); }
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;

  // The link registry's name for the "link" attribute; empty without one.
  const std::string& link() const { return link_; }
  const std::string& linkRef() const { return linkRef_; }

protected:
  bool measureOwn(SDocParser& parser, TTypographyView* view) override;

private:
  std::string link_;
  std::string linkRef_;
};
