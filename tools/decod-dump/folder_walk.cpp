// SPDX-License-Identifier: MIT
// The walk of a bundle's folders: depth first, each folder's entries in name order, and every entry
// that is not read (a FIFO, a device, a link to nothing or a loop of links) named with its reason.
#include "folder_walk.hpp"

#include <algorithm>
#include <filesystem>

#include "report.hpp"

namespace fs = std::filesystem;

namespace dump {

namespace {

// Why an entry that is neither a regular file nor a folder (after links) is skipped.
std::string skipReason(const fs::directory_entry &entry) {
  std::error_code ec;
  const fs::file_status target = entry.status(ec);
  if (ec) {
    if (entry.is_symlink(ec)) {
      if (ec == std::errc::too_many_symbolic_link_levels) return "skipped: a loop of links";
      if (ec == std::errc::no_such_file_or_directory) return "skipped: a link to nothing";
    }
    return "skipped: cannot read: " + ec.message();
  }
  switch (target.type()) {
    case fs::file_type::fifo:
      return "skipped: a FIFO, not a file";
    case fs::file_type::socket:
      return "skipped: a socket, not a file";
    case fs::file_type::block:
    case fs::file_type::character:
      return "skipped: a device, not a file";
    case fs::file_type::not_found:
      return "skipped: a link to nothing";
    default:
      return "skipped: not a regular file";
  }
}

}  // namespace

// Each call resumes where the last one stopped: `stack_` holds the open folders, each with a
// cursor into its sorted entries. A true return with an empty `error` is a file to read; with a
// text in `error`, `file` names what failed and the next call goes on behind it.
bool Walker::next(std::string &file, std::string &error) {
  for (;;) {
    while (!stack_.empty() && stack_.back().at == stack_.back().names.size()) {
      const Level done = std::move(stack_.back());
      stack_.pop_back();
      // Asked only when the outermost folder closes, so an empty subfolder beside a file is no
      // failure. Skipped entries do not set `yielded_`: a folder holding just a FIFO gives two
      // failures, one for the FIFO and one for itself.
      if (stack_.empty() && !yielded_) {
        file = done.folder;
        error = "the folder holds no file";
        return true;
      }
    }
    if (stack_.empty()) {
      if (nextInput_ == inputs_.size()) return false;
      const std::string &input = inputs_[nextInput_++];
      std::error_code ec;
      if (input == "-" || !fs::is_directory(input, ec)) {
        file = input;
        error.clear();
        fromFolder_ = false;
        return true;
      }
      yielded_ = false;
      if (!push(input, file, error)) return true;
      continue;
    }
    // `level` and `entry` point into `stack_`, which push() may reallocate. The cursor is
    // therefore advanced and the path built before push() is called, and neither reference is used
    // after it.
    Level &level = stack_.back();
    const Entry &entry = level.names[level.at++];
    // Written with '/' on every platform, so that a bundle names its files alike everywhere.
    const std::string path =
        (fs::path(level.folder) / entry.name).lexically_normal().generic_string();
    if (!entry.skipped.empty()) {
      file = path;
      error = entry.skipped;
      return true;
    }
    if (entry.folder) {
      if (!push(path, file, error)) return true;
      continue;
    }
    yielded_ = true;
    file = path;
    error.clear();
    fromFolder_ = true;
    return true;
  }
}

// `folder` is compared separately because push() lists it before its level is on the stack. A
// comparison that fails with an error counts as no match.
bool Walker::leadsAbove(const std::string &link, const std::string &folder) const {
  std::error_code ec;
  if (fs::equivalent(link, folder, ec)) return true;
  for (const Level &above : stack_)
    if (fs::equivalent(link, above.folder, ec)) return true;
  return false;
}

bool Walker::push(const std::string &folder, std::string &file, std::string &error) {
  Level level;
  level.folder = folder;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    const std::string name = it->path().filename().string();
    // is_directory() follows links, so a link to a folder passes both tests. The loop check has to
    // come before the plain folder branch, which would otherwise descend into it.
    if (it->is_directory(kind) && it->is_symlink(kind) && leadsAbove(it->path().string(), folder))
      level.names.push_back(Entry{name, false, "skipped: a link to a folder it lies in"});
    else if (it->is_directory(kind))
      level.names.push_back(Entry{name, true, ""});
    else if (it->is_regular_file(kind))
      level.names.push_back(Entry{name, false, ""});
    else
      level.names.push_back(Entry{name, false, skipReason(*it)});
  }
  // An error at the opening or in the middle of the listing drops the whole level: nothing is
  // pushed, and the entries read so far are not handed out.
  if (ec) {
    file = folder;
    error = "cannot read the folder: " + ec.message();
    return false;
  }
  // With a folder `a` and a file `a.txt`, the keys are "a/" and "a.txt"; '.' sorts before '/', so
  // the file comes first, just as "a.txt" sorts before "a/x".
  std::sort(level.names.begin(), level.names.end(), [](const Entry &a, const Entry &b) {
    return (a.folder ? a.name + '/' : a.name) < (b.folder ? b.name + '/' : b.name);
  });
  stack_.push_back(std::move(level));
  return true;
}

// The first failure ends the expansion with an exception, so a caller gets the complete list or
// none.
std::vector<std::string> expandInputs(const std::vector<std::string> &inputs) {
  Walker walker(inputs);
  std::vector<std::string> files;
  for (std::string file, error; walker.next(file, error);) {
    if (!error.empty()) throw inputError(file + ": " + error);
    files.push_back(file);
  }
  return files;
}

}  // namespace dump
