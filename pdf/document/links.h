#pragma once
// The document's internal links: where each link source sits (page and box) and where
// each target lies (page and distance from the top). Both are kept under the link key,
// the link name with an "@" in front.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pdf/graphics/boundsbox.h"

struct SLinkObject {
  std::uint32_t page = 0;
  SBoundsBox box;
  std::string reference;

  bool operator==(const SLinkObject&) const = default;
};

struct SLinkDestination {
  std::uint32_t page = 0;  // 0: unknown
  float position;          // points from the top of the page; NaN: unknown

  SLinkDestination();
  SLinkDestination(std::uint32_t p, float pos) : page(p), position(pos) {}
  bool operator==(const SLinkDestination&) const = default;
};

template <>
struct std::hash<SLinkObject> {
  std::size_t operator()(const SLinkObject& o) const noexcept;
};
template <>
struct std::hash<SLinkDestination> {
  std::size_t operator()(const SLinkDestination& d) const noexcept;
};

class TLinks {
public:
  TLinks() = default;
  virtual ~TLinks() = default;
  TLinks(const TLinks&) = delete;
  TLinks& operator=(const TLinks&) = delete;

  // The key of a link source ("@" + name); enters an empty source list for a new key.
  virtual std::string initLink(const std::string& name);
  virtual std::uint32_t getPageNumByLinkReference(const std::string& key) const;
  // Records a source for a key that initLink returned; false for any other key.
  virtual bool setupLink(const std::string& key, std::uint32_t page, const SBoundsBox& box, float shift);
  // Records the target of a name; the first one recorded stays (false for later ones).
  virtual bool setupLinkRef(const std::string& name, std::uint32_t page, float position);
  virtual SLinkDestination getDestination(const std::string& key) const;
  // Every source shown on the page: key by key, each key's sources in recorded order.
  virtual std::vector<SLinkObject> getLinksAt(std::uint32_t page) const;

  static std::string keyOf(const std::string& name) { return "@" + name; }

private:
  std::map<std::string, std::vector<SLinkObject>> sources_;
  std::map<std::string, SLinkDestination> destinations_;
};
