#include "pdf/document/heldlog.h"

THeldLog::THeldLog(const std::shared_ptr<TLog>& first, std::function<std::shared_ptr<TLog>()> target)
    : TLog(first->folder(), first->name(), LogOut::File, first->infoLevel(), first->warningsLevel(),
           first->debugLevel(), first->startEndLevel(), first->autoClear(), first->carriedName(), first->session()),
      target_(std::move(target)) {}

void THeldLog::addMessage(const std::string& line, bool) {
  std::shared_ptr<TLog> to = target();
  if (!to) return;
  if (!holding_) {
    to->emitLine(line);
    return;
  }
  bytes_ += line.size();
  lines_.emplace_back(std::move(to), line);
  if (bytes_ > kMaxHeldBytes) release();
}

void THeldLog::release() {
  holding_ = false;
  std::vector<std::pair<std::shared_ptr<TLog>, std::string>> lines;
  lines.swap(lines_);
  bytes_ = 0;
  for (const auto& [to, line] : lines) to->emitLine(line);
}

void THeldLog::drop() {
  std::vector<std::pair<std::shared_ptr<TLog>, std::string>>().swap(lines_);
  bytes_ = 0;
}
