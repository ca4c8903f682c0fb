// SPDX-License-Identifier: MIT
// decod-dump's bundle paths: a folder tree built from the input (names of any bytes, not UTF-8,
// up to the file system's limit; links to files, to nothing, to themselves and to the folders
// they lie in; FIFOs; MANIFESTs whose lines name files by any text: "..", absolute paths, NUL,
// tabs) is walked as a bundle.
// The walk must name every entry exactly once, by its path under the folder and in the order of
// a sort of those paths; say why each entry that is no file is skipped; report a tree without a
// file; and take each file's kind from its own folder's MANIFEST exactly when a line there names
// it. Decoding each job must end in an outcome that its JSON and text forms can carry.
//
// Input: operations, each a byte and its operands, building the tree from its top folder:
//   0 NAME        a file (its bytes: the name's)   4 NAME    a link to nothing
//   1 NAME        a folder, entered                5 NAME    a link to itself
//   2             back to the folder above         6 NAME    a FIFO
//   3 NAME I      a link to the I-th file here     7 K TEXT  a line "KIND<TAB><TAB>TEXT" of this
//   8 NAME I      a link to the folder I levels              folder's MANIFEST (K: the kind;
//                 up (0: this one), of those the             its top bit puts the folder's
//                 walk is in                                 absolute path before TEXT)
// NAME and TEXT are a length byte and that many bytes (fewer at the end of the input). An
// operation the file system refuses (a name too long, "..", a name already there) builds nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.hpp"
#include "outcome.hpp"
#include "output.hpp"
#include "report.hpp"

namespace fs = std::filesystem;

namespace {

// One entry of the tree as built: what the walk must report for it.
struct Leaf {
  std::string path;    // under the top folder, as the walk writes it
  std::string folder;  // the folder holding it
  std::string reason;  // empty for a file; else the walk's "skipped: ..." text
};

struct Folder {
  std::string path;
  std::vector<std::string> files;  // names of the regular files made here, for links
  std::vector<std::string> names;  // every name made here
  std::string manifest;            // the MANIFEST's text so far
};

struct Reader {
  const uint8_t *data;
  size_t size, at = 0;
  bool more() const { return at < size; }
  uint8_t byte() { return at < size ? data[at++] : 0; }
  std::string text() {
    const size_t length = byte();  // first: it moves `at`
    const size_t n = std::min<size_t>(length, size - at);
    std::string s(reinterpret_cast<const char *>(data + at), n);
    at += n;
    return s;
  }
};

// The top folder, of this process's own, made for each input and removed after it (libFuzzer may
// end the process without running exit handlers).
struct Top {
  std::string path =
      (fs::temp_directory_path() / ("decod_bundle_fuzz_" + std::to_string(::getpid())) / "top")
          .lexically_normal()
          .generic_string();
  Top() {
    std::error_code ignored;
    fs::remove_all(fs::path(path).parent_path(), ignored);
    fs::create_directories(path);
  }
  ~Top() {
    std::error_code ignored;
    fs::remove_all(fs::path(path).parent_path(), ignored);
  }
};

constexpr size_t kMaxDepth = 6;
constexpr int kMaxOperations = 64;

// What the walk must find, in its order (a sort of the paths).
std::vector<Leaf> build(Reader &in, const std::string &top, std::vector<Folder> &done) {
  // Beside the top folder, where nothing is ever made.
  const std::string absent = fs::path(top).parent_path().generic_string() + "/absent";
  const std::vector<dump::Kind> kinds = dump::allKinds();
  std::vector<Leaf> leaves;
  std::vector<Folder> stack{Folder{top, {}, {}, {}}};
  for (int n = 0; n < kMaxOperations && in.more(); ++n) {
    const uint8_t op = in.byte() % 9;
    Folder &here = stack.back();
    if (op == 2) {
      if (stack.size() > 1) {
        done.push_back(std::move(stack.back()));
        stack.pop_back();
      }
      continue;
    }
    if (op == 7) {
      const uint8_t k = in.byte();
      std::string text = (k & 0x80 ? here.path + "/" : "") + in.text();
      // A line ends at a line feed, and its carriage return is dropped: neither is part of a name
      // a MANIFEST can give.
      text.erase(std::remove_if(text.begin(), text.end(),
                                [](char c) { return c == '\n' || c == '\r'; }),
                 text.end());
      if (here.manifest.empty()) {
        leaves.push_back(Leaf{here.path + "/MANIFEST", here.path, ""});
        here.names.push_back("MANIFEST");
      }
      here.manifest += std::string(kinds[(k & 0x7f) % kinds.size()].name) + "\t\t" + text + "\n";
      continue;
    }
    const std::string name = in.text();
    const uint8_t index = op == 3 || op == 8 ? in.byte() : 0;
    // A '/' would build in another folder, a NUL would cut the name short, and the MANIFEST is
    // made by its lines.
    if (name.find_first_of(std::string("/\0", 2)) != std::string::npos || name == "MANIFEST" ||
        std::find(here.names.begin(), here.names.end(), name) != here.names.end())
      continue;
    const std::string path = here.path + "/" + name;
    std::string reason;
    bool made = false;
    switch (op) {
      case 0: {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        made = fd >= 0 && ::write(fd, name.data(), name.size()) == static_cast<ssize_t>(name.size());
        if (fd >= 0) ::close(fd);
        if (made) here.files.push_back(name);
        break;
      }
      case 1:
        if (stack.size() < kMaxDepth && ::mkdir(path.c_str(), 0700) == 0) {
          here.names.push_back(name);
          stack.push_back(Folder{path, {}, {}, {}});
        }
        continue;
      case 3:
        made = !here.files.empty() &&
               ::symlink(here.files[index % here.files.size()].c_str(), path.c_str()) == 0;
        break;
      case 4:
        made = ::symlink(absent.c_str(), path.c_str()) == 0;
        reason = "skipped: a link to nothing";
        break;
      case 5:
        made = ::symlink(name.c_str(), path.c_str()) == 0;
        reason = "skipped: a loop of links";
        break;
      case 6:
        made = ::mkfifo(path.c_str(), 0600) == 0;
        reason = "skipped: a FIFO, not a file";
        break;
      case 8: {
        std::string up = ".";
        for (size_t i = 0, levels = index % stack.size(); i < levels; ++i) up += i == 0 ? "." : "/..";
        made = ::symlink(up.c_str(), path.c_str()) == 0;
        reason = "skipped: a link to a folder it lies in";
        break;
      }
    }
    if (!made) continue;
    here.names.push_back(name);
    leaves.push_back(Leaf{path, here.path, reason});
  }
  while (!stack.empty()) {
    done.push_back(std::move(stack.back()));
    stack.pop_back();
  }
  for (const Folder &f : done)
    if (!f.manifest.empty()) std::ofstream(f.path + "/MANIFEST", std::ios::binary) << f.manifest;
  std::sort(leaves.begin(), leaves.end(),
            [](const Leaf &a, const Leaf &b) { return a.path < b.path; });
  return leaves;
}

// The kind the MANIFEST of the leaf's folder gives it (its first line naming the leaf), or null.
const dump::Kind *listedKind(const Leaf &leaf, const std::vector<Folder> &folders) {
  for (const Folder &f : folders) {
    if (f.path != leaf.folder) continue;
    std::string line;
    for (std::istringstream lines(f.manifest); std::getline(lines, line);) {
      const size_t tab = line.find('\t');
      const std::string kind = line.substr(0, tab);
      std::string file = line.substr(tab + 2);
      if (file.empty()) file = kind + ".bin";
      if ((fs::path(f.path) / file).lexically_normal().generic_string() == leaf.path)
        return dump::findKind(kind);
    }
  }
  return nullptr;
}

// Whether a line of the MANIFEST names a kind that takes no line without its option.
bool needsOption(const std::string &manifest) {
  std::string line;
  for (std::istringstream lines(manifest); std::getline(lines, line);) {
    dump::Options options;
    try {
      dump::applyKindOptions(*dump::findKind(line.substr(0, line.find('\t'))), 0, "", options);
    } catch (const dump::ToolError &) {
      return true;
    }
  }
  return false;
}

// The outcome of a job is one of decoded, skipped or failed with a reason, and every form the
// tool writes it in can carry its file name and message.
void checkOutcome(const dump::Job &job) {
  const dump::Outcome o = dump::decodeJob(job);
  FUZZ_CHECK(o.file == job.file);
  if (o.decoded) {
    FUZZ_CHECK(job.kind != nullptr && o.error.empty());
    (void)dump::jsonText(o.doc);
  } else {
    FUZZ_CHECK(!o.error.empty() && o.status != 0);
  }
  // A text file that is no hex dump is no capture, whatever kind it was given.
  if (o.skipped) FUZZ_CHECK(!o.decoded && o.kind.empty());
  // One the MANIFEST leaves out is skipped, as no capture or as unlisted, and never failed.
  if (job.unlisted) FUZZ_CHECK(o.skipped);
  if (o.unlisted) FUZZ_CHECK(job.unlisted);
  (void)dump::jsonText(dump::Json(tool_files::utf8(o.file)));
  (void)dump::jsonText(dump::Json(tool_files::utf8(o.error)));
  (void)tool_files::printable(o.file + ": " + o.error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const Top top;
  Reader in{data, size};
  std::vector<Folder> folders;
  const std::vector<Leaf> leaves = build(in, top.path, folders);
  const bool anyFile = std::any_of(leaves.begin(), leaves.end(),
                                   [](const Leaf &l) { return l.reason.empty(); });
  const bool anySkipped = std::any_of(leaves.begin(), leaves.end(),
                                      [](const Leaf &l) { return !l.reason.empty(); });
  const dump::Options base;
  const dump::Kind *given = dump::findKind(dump::allKinds().front().name);

  // With --kind: every entry once, in order, and a tree without a file said to be one.
  const std::vector<dump::Job> kinded = dump::planJobs({top.path}, given, base, "");
  FUZZ_CHECK(kinded.size() == leaves.size() + (anyFile ? 0 : 1));
  for (size_t i = 0; i < leaves.size(); ++i) {
    const dump::Job &job = kinded[i];
    FUZZ_CHECK(job.file == leaves[i].path);
    FUZZ_CHECK(job.error == leaves[i].reason);
    if (leaves[i].reason.empty()) {
      FUZZ_CHECK(job.kind == given && job.fromFolder);
    } else {
      FUZZ_CHECK(job.kind == nullptr && job.status == dump::kExitInput);
    }
  }
  if (!anyFile) {
    FUZZ_CHECK(kinded.back().file == top.path);
    FUZZ_CHECK(kinded.back().error == "the folder holds no file");
  }

  // The plain list of files refuses a tree with anything it cannot read, or without a file.
  try {
    const std::vector<std::string> files = dump::expandInputs({top.path});
    FUZZ_CHECK(anyFile && !anySkipped);
    FUZZ_CHECK(files.size() == leaves.size());
    for (size_t i = 0; i < files.size(); ++i) FUZZ_CHECK(files[i] == leaves[i].path);
  } catch (const dump::ToolError &e) {
    FUZZ_CHECK(!anyFile || anySkipped);
    FUZZ_CHECK(e.status() == dump::kExitInput);
  }

  // Without --kind: each file's kind from its own folder's MANIFEST, when a line names it. A
  // MANIFEST whose line names a kind that cannot go without an option (--stats-type, --counts)
  // is refused, with its path, as a usage error.
  std::vector<dump::Job> listed;
  try {
    listed = dump::planJobs({top.path}, nullptr, base, "");
  } catch (const dump::ToolError &e) {
    FUZZ_CHECK(e.status() == dump::kExitUsage);
    const std::string message = e.what();
    FUZZ_CHECK(std::any_of(folders.begin(), folders.end(), [&](const Folder &f) {
      return !f.manifest.empty() && needsOption(f.manifest) &&
             message.rfind(f.path + "/MANIFEST line ", 0) == 0;
    }));
    return 0;
  }
  for (const Folder &f : folders) FUZZ_CHECK(!needsOption(f.manifest));
  FUZZ_CHECK(listed.size() == kinded.size());
  for (size_t i = 0; i < leaves.size(); ++i) {
    const dump::Job &job = listed[i];
    FUZZ_CHECK(job.file == leaves[i].path);
    if (!leaves[i].reason.empty()) {
      FUZZ_CHECK(job.kind == nullptr && job.error == leaves[i].reason);
    } else if (const dump::Kind *kind = listedKind(leaves[i], folders)) {
      FUZZ_CHECK(job.kind == kind && job.error.empty());
    } else {
      // A folder's own MANIFEST lists its captures: a file it does not name is outside them.
      const bool manifest = std::any_of(folders.begin(), folders.end(), [&](const Folder &f) {
        return f.path == leaves[i].folder && !f.manifest.empty();
      });
      FUZZ_CHECK(job.kind == nullptr && job.error.rfind("no kind for this file", 0) == 0);
      FUZZ_CHECK(job.unlisted == manifest);
    }
  }
  for (const dump::Job &job : listed) checkOutcome(job);
  return 0;
}
