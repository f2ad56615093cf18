#include "pdf/models/tablecolumns.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/progress.h"
#include "commons/tags.h"
#include "commons/textutil.h"
#include "css/viewstyle.h"
#include "pdf/document/document.h"
#include "pdf/models/table.h"
#include "pdf/views/viewlength.h"

namespace {

// The attribute as a whole number; 0 for text that is none.
std::int64_t wholeCount(const std::string& text) {
  std::string t = trimBoth(text);
  if (!t.empty() && t.front() == '+') t.erase(0, 1);
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (ec != std::errc() || end != t.data() + t.size()) return 0;
  return n;
}

}  // namespace

void TColumns::initColumns(float available) {
  g_progressBar.progress();
  columns_.clear();
  for (TPDFObject* o = processing_; o; o = o->next())
    if (o->tag() == Tag::Column)
      if (auto* c = dynamic_cast<TColumn*>(o)) columns_.push_back(c);
  processing_ = nullptr;
  if (columns_.empty() && hasAttribute("count")) {
    const std::int64_t n = wholeCount(getAttribute("count"));
    if (n > 0) {
      // Made columns are elements of the document like written ones: they count against
      // its element limit before any is made.
      if (TPDFDocument* d = doc()) d->countRepeatCopies(static_cast<std::uint64_t>(n));
      for (std::int64_t i = 0; i < n; ++i) {
        auto c = std::make_shared<TColumn>(this, &children_);
        c->setTag(Tag::Column);
        c->add(nullptr);
        columns_.push_back(c.get());
      }
    }
  }
  if (columns_.empty()) throw TException("Table has no defined columns == 0!");
  ++cycles_;
  float stars = 0.0f, fixed = 0.0f;
  for (TColumn* c : columns_) {
    c->tableWidth(available);
    TViewStyle* s = c->css(true);
    const SUnit w = s ? s->width() : SUnit();
    const float n = viewlength::number(w);
    if (viewlength::unitOf(w) == Unit::Star) {
      // A negative share takes nothing.
      if (n == n && n > 0.0f) stars += n;
    } else if (viewlength::unitOf(w) == Unit::Percent) {
      if (n == n) fixed += available * n / 100.0f;
    } else {
      const float pt = viewlength::pt(w);
      if (pt == pt) fixed += pt;
    }
  }
  // Columns that ask for more than the table has run past its edge; say so, once.
  if (cycles_ == 1 && available == available && fixed > available + 0.005f)
    if (TPDFDocument* d = doc()) {
      TPDFObject* p = parent();
      TModel* table = p ? p->asModel() : nullptr;
      g_logExclamation(d->log(),
                       "The fixed columns of the table %s are %.2f points wide, %.2f more than the %.2f points of the "
                       "table: the table runs past its edge%s",
                       table ? table->identity() : std::string("[table]"), fixed, fixed - available, available,
                       stars > 0.0f ? " and its star columns get no width" : "");
    }
  const float space = stars > 0.0f ? available - fixed : fixed;
  for (TColumn* c : columns_) c->columnMeasure(stars, space);
}

TColumns* TColumn::columns() const { return dynamic_cast<TColumns*>(parent()); }

TTable* TColumn::table() const {
  TColumns* c = columns();
  return c ? dynamic_cast<TTable*>(c->parent()) : nullptr;
}

void TColumn::reset(bool withNext, bool deep) {
  width_ = kNoNumber;
  TModel::reset(withNext, deep);
}

void TColumn::columnMeasure(float starTotal, float starSpace) {
  g_progressBar.progress();
  if (width_ == width_) return;
  TViewStyle* s = css(true);
  const SUnit w = s ? s->width() : SUnit();
  const float n = viewlength::number(w);
  float out = 0.0f;
  switch (viewlength::unitOf(w)) {
    case Unit::Star:
      // Shares of nothing (no positive star at all) or of negative room take no width.
      if (n == n && n > 0.0f && starTotal > 0.0f) out = starSpace * (n / starTotal);
      break;
    case Unit::Percent:
      // A share of the table's width.
      if (n == n) out = tableWidth_ * n / 100.0f;
      break;
    default: {
      const float pt = viewlength::pt(w);
      if (pt == pt) out = pt;
      break;
    }
  }
  width_ = std::isfinite(out) && out > 0.0f ? out : 0.0f;
}
