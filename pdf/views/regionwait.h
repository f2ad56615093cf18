#pragma once
// What of a page region waits for the whole document: words whose text only the last
// page tells (the page count, a reference's page). Such a region may be drawn after the
// others of its page, once the pages are all made, when nothing else about it depends
// on the moment it is drawn: no links, targets or outline entries (their records keep
// the page order), and no pictures (their numbers go by first drawing).
class TView;

enum class RegionWait {
  None,        // nothing waits: drawn with the page
  Deferrable,  // drawn at the end, between the page's other regions
  Blocking     // waits, and the page with it
};

RegionWait g_regionWait(TView* region);
