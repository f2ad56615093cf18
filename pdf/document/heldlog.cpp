/*
 * Sends each line to the log its target names at that moment, either at once or through a buffer
 * shared by the logs made with alongside. That shared state decides for the whole group: a
 * release, drop or overflow on one log applies to the others.
 */
#include "pdf/document/heldlog.h"

THeldLog::THeldLog(const std::shared_ptr<TLog>& first, std::function<std::shared_ptr<TLog>()> target)
    : THeldLog(first, std::move(target), std::make_shared<SLines>()) {}

THeldLog::THeldLog(const std::shared_ptr<TLog>& first, std::function<std::shared_ptr<TLog>()> target,
                   std::shared_ptr<SLines> lines)
    : TLog(first->folder(), first->name(), LogOut::File, first->infoLevel(), first->warningsLevel(),
           first->debugLevel(), first->startEndLevel(), first->autoClear(), first->carriedName(), first->session()),
      target_(std::move(target)),
      lines_(std::move(lines)) {}

std::shared_ptr<THeldLog> THeldLog::alongside(const std::shared_ptr<TLog>& first,
                                              std::function<std::shared_ptr<TLog>()> target) const {
  return std::shared_ptr<THeldLog>(new THeldLog(first, std::move(target), lines_));
}

void THeldLog::addMessage(const std::string& line, bool) {
  std::shared_ptr<TLog> to = target();
  if (!to) return;
  SLines& lines = *lines_;
  if (!lines.holding) {
    to->emitLine(line);
    return;
  }
  if (lines.overflowed) return;
  lines.bytes += line.size();
  // Exactly 4194304 bytes still fit; one more discards the new line and the held ones.
  if (lines.bytes > kMaxHeldBytes) {
    drop();
    lines.overflowed = true;
    return;
  }
  lines.held.emplace_back(std::move(to), line);
}

void THeldLog::release() {
  SLines& lines = *lines_;
  // Holding ends and the list is swapped out before writing, so a line logged meanwhile goes
  // straight out and cannot disturb the walk.
  lines.holding = false;
  std::vector<std::pair<std::shared_ptr<TLog>, std::string>> held;
  held.swap(lines.held);
  lines.bytes = 0;
  for (const auto& [to, line] : held) to->emitLine(line);
}

void THeldLog::drop() {
  // Swapping with a temporary frees the list's memory, which clear() would keep.
  std::vector<std::pair<std::shared_ptr<TLog>, std::string>>().swap(lines_->held);
  lines_->bytes = 0;
}
