// The error a document reader or writer raises when a file cannot be read or
// written; what() is a message for the user (UTF-8).
#pragma once

#include <stdexcept>
#include <string>

class DocFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
