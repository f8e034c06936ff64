#pragma once
// The error of a content file that cannot be used: which file, which field, and what is wrong.
#include <stdexcept>
#include <string>
#include <utility>

class ContentError : public std::runtime_error {
  public:
    // field is a JSON path such as "lines[2].points[4]"; empty when the whole file is at fault.
    ContentError(std::string file, std::string field, const std::string& problem)
        : std::runtime_error(file + ": " + (field.empty() ? "" : field + ": ") + problem),
          file_(std::move(file)),
          field_(std::move(field)) {}

    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }

  private:
    std::string file_;
    std::string field_;
};
