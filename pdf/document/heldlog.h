#pragma once
// A document's log while its reading may still be given up: each line goes to memory with
// the log it is meant for, and is written when the reading stands (or forgotten when the
// document is read again the other way). Past a bound the lines go out at once.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/log.h"

class THeldLog : public TLog {
public:
  // target: the log a line is meant for at the time it is made.
  THeldLog(const std::shared_ptr<TLog>& first, std::function<std::shared_ptr<TLog>()> target);

  void addMessage(const std::string& line, bool force = false) override;
  std::shared_ptr<TLog> copy(const std::string& carriedName) const override { return target()->copy(carriedName); }
  std::shared_ptr<TLog> newSessionLog(const std::string& session) const override {
    return target()->newSessionLog(session);
  }
  std::string logPathFilename() const override { return target()->logPathFilename(); }
  void clean() override { target()->clean(); }
  bool logFileExists() override { return target()->logFileExists(); }
  bool isParallelMode() const override { return target()->isParallelMode(); }
  void parallelMode() override { target()->parallelMode(); }
  LogOut outMode() const override { return target()->outMode(); }
  bool infoLevel() const override { return target()->infoLevel(); }
  bool warningsLevel() const override { return target()->warningsLevel(); }
  bool debugLevel() const override { return target()->debugLevel(); }
  bool startEndLevel() const override { return target()->startEndLevel(); }
  bool autoClear() const override { return target()->autoClear(); }

  // Writes the held lines to their logs in order; from here on lines go out at once.
  void release();
  // Forgets the held lines.
  void drop();

  // The most bytes of text held: a document that warns about every element of a long body
  // does not keep all of it in memory.
  static constexpr std::size_t kMaxHeldBytes = 4u << 20;

private:
  std::shared_ptr<TLog> target() const { return target_(); }

  std::function<std::shared_ptr<TLog>()> target_;
  std::vector<std::pair<std::shared_ptr<TLog>, std::string>> lines_;
  std::size_t bytes_ = 0;
  bool holding_ = true;
};
