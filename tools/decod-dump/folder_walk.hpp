// SPDX-License-Identifier: MIT
// The files of a bundle's inputs, in order, with the entries of its folders that cannot be read.
#pragma once

#include <string>
#include <vector>

namespace dump {

// The files of the inputs in order: a folder's files and subfolders by name, as a sort of their
// whole paths would put them (a subfolder sorts as its name with a '/' behind), read one folder
// at a time so that only the folders on the way are held.
class Walker {
 public:
  explicit Walker(std::vector<std::string> inputs) : inputs_(std::move(inputs)) {}

  // The next file, or false at the end. A folder that holds no file, one that cannot be read, and
  // an entry that is no file or folder (a FIFO, a device, a dangling link, a link loop) come out
  // as a failure: `error` says why.
  bool next(std::string &file, std::string &error);

  // The last file came from a folder's listing, not from the inputs themselves.
  bool fromFolder() const { return fromFolder_; }

 private:
  struct Entry {
    std::string name;
    bool folder = false;
    std::string skipped;  // why the entry is not read, when it is not
  };
  struct Level {
    std::string folder;
    std::vector<Entry> names;
    size_t at = 0;
  };

  // Whether a link to a folder leads to `folder` or a folder above it on the way down: followed,
  // it would list the same files again under a longer path, down to the system's limit on links
  // in a path, and two such links in one folder double the files at every level.
  bool leadsAbove(const std::string &link, const std::string &folder) const;

  // Lists a folder onto the stack; false (with the failure in file and error) when it cannot.
  bool push(const std::string &folder, std::string &file, std::string &error);

  std::vector<std::string> inputs_;
  size_t nextInput_ = 0;
  std::vector<Level> stack_;
  bool yielded_ = false;
  bool fromFolder_ = false;
};

}  // namespace dump
