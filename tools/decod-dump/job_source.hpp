// SPDX-License-Identifier: MIT
// The jobs of a bundle, read one at a time from a manifest or from the walk of the inputs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "folder_walk.hpp"
#include "manifest.hpp"
#include "report.hpp"

namespace dump {

// The jobs of a bundle, one at a time: the manifest's entries as they are read, or the files of
// the inputs with their kind from --kind or from the manifest.
class JobSource {
 public:
  JobSource(const std::vector<std::string> &inputs, const Kind *kind, const Options &options,
            const std::string &manifest, bool guess = false, InputForm form = InputForm::Detect);

  // The next job; false at the end. Without `paths`, a manifest's jobs come without their files
  // (a pass that only counts and checks the lines).
  bool next(Job &job, bool paths = true);

 private:
  // The manifest itself, when it lies in a folder of the bundle, is not one of its captures.
  bool isManifest(const std::string &file) const;

  // The entry of a file in the MANIFEST of its own folder, read once each time the walk enters
  // the folder; null when the folder has none or it does not list the file.
  const ManifestEntry *folderEntry(const std::string &file);

  const Kind *kind_;
  bool guess_;
  InputForm form_;
  Options options_;
  Walker walker_;
  std::string manifestName_, manifestPath_;
  std::unique_ptr<ManifestReader> reader_;
  std::unique_ptr<ManifestIndex> index_;
  // The MANIFEST of a folder: the entries of the folder's own files, by normalised path.
  // Whether the file's folder has a MANIFEST of its own (after folderEntry has read it).
  bool hasOwnManifest(const std::string &file) const;

  struct FolderManifest {
    std::string folder;
    bool present = false;  // the folder has a MANIFEST
    std::map<std::string, ManifestEntry> byPath;
  };
  std::vector<FolderManifest> folders_;  // the folders on the way to the last file, outermost first
};

}  // namespace dump
