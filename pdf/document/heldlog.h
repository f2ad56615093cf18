#pragma once
// A document's log while its reading may still be given up: each line goes to memory with
// the log it is meant for, and is written when the reading stands (or forgotten when the
// document is read again the other way). Past a bound the log stops holding: the lines are
// forgotten and the reading is to be given up, so a document that warns about every element
// of a long body keeps no more of it in memory, and says nothing that a later reading says
// again.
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

  // A log whose lines wait among this one's, in the order they are made, and go with them:
  // the library's log, say, while the document's reading writes to it.
  std::shared_ptr<THeldLog> alongside(const std::shared_ptr<TLog>& first,
                                      std::function<std::shared_ptr<TLog>()> target) const;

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
  // More than the bound was to be held: the lines are gone, and so are those made since.
  bool overflowed() const { return lines_->overflowed; }

  // The most bytes of text held.
  static constexpr std::size_t kMaxHeldBytes = 4u << 20;

private:
  struct SLines {
    std::vector<std::pair<std::shared_ptr<TLog>, std::string>> held;
    std::size_t bytes = 0;
    bool holding = true;
    bool overflowed = false;
  };
  THeldLog(const std::shared_ptr<TLog>& first, std::function<std::shared_ptr<TLog>()> target,
           std::shared_ptr<SLines> lines);

  std::shared_ptr<TLog> target() const { return target_(); }

  std::function<std::shared_ptr<TLog>()> target_;
  std::shared_ptr<SLines> lines_;
};
