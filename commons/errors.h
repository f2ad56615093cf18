#pragma once
// Hard failures inside a library are exceptions carrying a message; the C exports
// catch them, log them and return their failure value.
#include <stdexcept>
#include <string>

class TException : public std::runtime_error {
public:
  explicit TException(const std::string& msg) : std::runtime_error(msg) {}
};

// A text that should be a number is not one (or does not fit).
class EConvertError : public TException {
public:
  using TException::TException;
};

// A file or folder could not be read, written, listed or created.
class EFileError : public TException {
public:
  using TException::TException;
};

// A format string does not match its arguments.
class EFormatError : public TException {
public:
  using TException::TException;
};
