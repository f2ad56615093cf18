#pragma once
// morvik's exit codes.

enum ExitCode { kWritten = 0, kConfiguration = 1, kUsage = 2, kFailed = 3, kIncomplete = 4 };
