// SPDX-License-Identifier: MIT
// Each file of a bundle with its kind and options: from --kind, from the manifest given, from the
// MANIFEST of the file's own folder, or to be guessed; and the files that cannot be read, as jobs
// that fail.
#include "job_source.hpp"

#include <filesystem>

namespace fs = std::filesystem;

namespace dump {

JobSource::JobSource(const std::vector<std::string> &inputs, const Kind *kind,
                     const Options &options, const std::string &manifest, bool guess,
                     InputForm form)
    : kind_(kind), guess_(guess), form_(form), options_(options), walker_(inputs) {
  if (manifest.empty()) return;
  manifestName_ = fs::path(manifest).filename().string();
  manifestPath_ = manifest;
  if (inputs.empty()) {
    reader_ = std::make_unique<ManifestReader>(manifest, options);
    return;
  }
  index_ = std::make_unique<ManifestIndex>(manifest, options);
}

bool JobSource::next(Job &job, bool paths) {
  if (reader_ != nullptr) {
    ManifestEntry e;
    if (!reader_->next(e, paths)) return false;
    job = Job{std::move(e.path), e.kind, std::move(e.options), ""};
    job.form = form_;
    return true;
  }
  std::string file, error;
  do {
    if (!walker_.next(file, error)) return false;
  } while (isManifest(file));
  job = Job{file, kind_, options_, error};
  job.fromFolder = walker_.fromFolder();
  job.form = form_;
  if (!error.empty()) {
    // A file or folder of the bundle that cannot be read: a fault of the input, not of usage.
    job.kind = nullptr;
    job.status = kExitInput;
    return true;
  }
  if (kind_ != nullptr) return true;
  // Without a manifest given, a folder's own MANIFEST names the kinds of the files it lists;
  // the others are guessed with --guess.
  const ManifestEntry *entry =
      manifestPath_.empty() && job.fromFolder ? folderEntry(file) : nullptr;
  if (entry != nullptr) {
    job.kind = entry->kind;
    job.options = entry->options;
    return true;
  }
  if (guess_) {
    job.guess = true;
    return true;
  }
  if (manifestPath_.empty()) {
    job.unlisted = job.fromFolder && hasOwnManifest(file);
    job.error = job.unlisted ? "no kind for this file: its folder's MANIFEST does not list it"
                             : "no kind for this file: give --kind, --guess or --manifest";
    return true;
  }
  entry = index_ != nullptr ? index_->find(file) : nullptr;
  if (entry == nullptr) {
    job.error = "no kind for this file: it is not in the manifest";
    return true;
  }
  job.kind = entry->kind;
  job.options = entry->options;
  return true;
}

bool JobSource::isManifest(const std::string &file) const {
  std::error_code ec;
  return !manifestName_.empty() && fs::path(file).filename() == manifestName_ &&
         fs::equivalent(file, manifestPath_, ec);
}

namespace {

// True when `file` lies in `folder` or in a folder below it.
bool within(const std::string &file, const std::string &folder) {
  if (folder.empty()) return file.empty() || file[0] != '/';
  return file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0 &&
         (folder.back() == '/' || file[folder.size()] == '/');
}

}  // namespace

const ManifestEntry *JobSource::folderEntry(const std::string &file) {
  const std::string folder = fs::path(file).parent_path().generic_string();
  // The walk goes depth first and does not come back to a folder it has left, so only the
  // MANIFESTs of the folders on the way down to this file are kept: memory follows the depth of
  // the walk, not the number of folders.
  while (!folders_.empty() && !within(file, folders_.back().folder)) folders_.pop_back();
  if (folders_.empty() || folders_.back().folder != folder) {
    FolderManifest m;
    m.folder = folder;
    const std::string path = (fs::path(folder) / "MANIFEST").generic_string();
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
      m.present = true;
      ManifestReader reader(path, options_);
      for (ManifestEntry e; reader.next(e);) {
        // Only the lines that name a file of this folder can be found here: a file of another
        // folder is looked up in the MANIFEST of its own. Of the lines naming one file, the
        // first counts.
        std::string key = fs::path(e.path).lexically_normal().generic_string();
        if (fs::path(key).parent_path().generic_string() == folder)
          m.byPath.emplace(std::move(key), std::move(e));
      }
    }
    folders_.push_back(std::move(m));
  }
  const FolderManifest &m = folders_.back();
  const auto entry = m.byPath.find(fs::path(file).lexically_normal().generic_string());
  return entry == m.byPath.end() ? nullptr : &entry->second;
}

bool JobSource::hasOwnManifest(const std::string &file) const {
  return !folders_.empty() &&
         folders_.back().folder == fs::path(file).parent_path().generic_string() &&
         folders_.back().present;
}

std::vector<Job> planJobs(const std::vector<std::string> &inputs, const Kind *kind,
                          const Options &options, const std::string &manifest) {
  JobSource source(inputs, kind, options, manifest);
  std::vector<Job> jobs;
  for (Job job; source.next(job);) jobs.push_back(job);
  return jobs;
}

}  // namespace dump
