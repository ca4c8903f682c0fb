// SPDX-License-Identifier: MIT
// A bundle run: decoding on several threads, the workers taking the jobs a chunk at a time and
// handing back each chunk's output through a ring, the main thread writing the chunks in input
// order. The jobs come from job_source.cpp, the writers from batch_write.cpp.
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <limits>
#include <mutex>
#include <thread>

#include "batch_write.hpp"
#include "files.hpp"
#include "findings.hpp"
#include "job_source.hpp"
#include "output.hpp"
#include "report.hpp"
#include "worker.hpp"

namespace fs = std::filesystem;

namespace dump {

namespace {

uint64_t fileSize(const std::string &file) {
  std::error_code ec;
  const auto size = file == "-" ? 0 : fs::file_size(file, ec);
  return ec ? 0 : static_cast<uint64_t>(size);
}

// The chunks between the workers and the main thread: a worker keeps a slot before it takes a
// chunk's jobs, so that no more than `size` chunks are out at once, and puts chunk N in slot
// N % size; the main thread takes the chunks in order. The lock is held only to keep a slot or
// hand a chunk over, and a side is woken only when it waits.
class ChunkRing {
 public:
  explicit ChunkRing(size_t size) : slots_(size) {}

  // Keeps a slot for the chunk the worker takes next, first waiting while every slot is kept.
  // A chunk's index is below the number of slots kept, so its slot is free when it is put.
  void reserve() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (reserved_ >= taken_ + slots_.size()) {
      ++workersWaiting_;
      forRoom_.wait(lock, [&] { return reserved_ < taken_ + slots_.size(); });
      --workersWaiting_;
    }
    ++reserved_;
  }

  // Puts chunk `index` in its slot.
  void put(size_t index, Piece piece) {
    std::lock_guard<std::mutex> lock(mutex_);
    Piece &slot = slots_[index % slots_.size()];
    slot = std::move(piece);
    slot.ready = true;
    if (mainWaiting_ && index == taken_) forMain_.notify_one();
  }

  // How many chunks the run has, once the source has ended: the main thread stops after them.
  void close(size_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    count_ = count;
    if (mainWaiting_) forMain_.notify_one();
  }

  // Takes the next chunk in order; false when every chunk has been taken.
  bool take(Piece &piece) {
    std::unique_lock<std::mutex> lock(mutex_);
    Piece &slot = slots_[taken_ % slots_.size()];
    const auto here = [&] { return slot.ready || taken_ >= count_; };
    if (!here()) {
      mainWaiting_ = true;
      forMain_.wait(lock, here);
      mainWaiting_ = false;
    }
    if (!slot.ready) return false;
    piece = std::move(slot);
    slot = Piece();
    ++taken_;
    if (workersWaiting_ != 0) forRoom_.notify_all();
    return true;
  }

  // The first failure of the run; read by the main thread once the workers are joined.
  void fail(std::exception_ptr error) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!failure_) failure_ = std::move(error);
  }
  std::exception_ptr failure() {
    std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable forMain_, forRoom_;
  std::vector<Piece> slots_;
  size_t reserved_ = 0;                                // slots kept by the workers
  size_t taken_ = 0;                                   // chunks the main thread has taken
  size_t count_ = std::numeric_limits<size_t>::max();  // chunks of the run, once known
  unsigned workersWaiting_ = 0;
  bool mainWaiting_ = false;
  std::exception_ptr failure_;
};

}  // namespace

int runBatch(const BatchRequest &request) {
  const bool keepDocs = request.form == BatchForm::Html;
  const bool toStdout = request.out.empty();
  // The summary goes where it does not spoil a machine-read output.
  const bool summaryOnly = request.summary && request.form == BatchForm::Text && toStdout;
  FILE *summaryStream = request.summary && toStdout && !summaryOnly ? stderr : stdout;

  // A first pass names every capture, so that a manifest with a bad line stops the run before it
  // writes anything, and gives the progress bar its totals.
  const bool measure = request.progress && tool_files::isTerminal(stderr);
  uint64_t totalFiles = 0, totalBytes = 0;
  {
    JobSource counter(request.inputs, request.kind, request.options, request.manifest,
                      request.guess, request.inputForm);
    for (Job job; counter.next(job, measure);) {
      ++totalFiles;
      if (measure) totalBytes += fileSize(job.file);
    }
  }
  if (totalFiles == 0) throw inputError("no capture to decode");
  // Opened before the work, so that an output that cannot be written is told at once; a file is
  // written as the captures decode, through its temporary.
  tool_files::Output output(request.out, true);
  Progress progress(measure, totalFiles, totalBytes);
  unsigned threads =
      request.threads != 0 ? request.threads : std::max(1u, std::thread::hardware_concurrency());
  threads = static_cast<unsigned>(std::min<uint64_t>(threads, totalFiles));

  // Workers take the captures a chunk at a time and hand back the chunk's output through a ring
  // of slots; the main thread writes the chunks in input order. The ring keeps memory flat
  // however long the bundle is. Taking jobs from the source and handing a chunk over have locks
  // of their own, so that a worker reading the manifest or a folder does not hold up the others
  // handing their chunks in.
  JobSource source(request.inputs, request.kind, request.options, request.manifest, request.guess,
                   request.inputForm);
  constexpr size_t kChunk = 32;
  ChunkRing ring(std::max<size_t>(16, size_t{threads} * 4));  // chunks in flight
  std::mutex sourceMutex;
  size_t nextChunk = 0;     // the index of the next chunk taken from the source
  bool sourceDone = false;  // no chunk is taken any more: the source is at its end, or it failed

  // Takes the next chunk's jobs and its index (`taken` from then on: the chunk must be put in the
  // ring whatever happens); false when no chunk is left to take. The chunk that ends the source
  // (it may hold no job) tells the ring how many chunks there are.
  auto takeJobs = [&](std::vector<Job> &jobs, size_t &index, bool &taken) {
    std::exception_ptr error;
    size_t count = 0;
    {
      std::lock_guard<std::mutex> lock(sourceMutex);
      if (sourceDone) return false;
      index = nextChunk++;
      taken = true;
      try {
        for (Job job; jobs.size() < kChunk;) {
          if (!source.next(job)) {
            sourceDone = true;
            break;
          }
          jobs.push_back(std::move(job));
        }
      } catch (...) {
        // A manifest line that cannot be read: the jobs before it are still decoded.
        error = std::current_exception();
        sourceDone = true;
      }
      if (sourceDone) count = nextChunk;
    }
    if (error) ring.fail(error);
    if (count != 0) ring.close(count);
    return true;
  };
  // After a worker's failure no chunk is taken any more: the chunks taken are the run's last.
  auto stopSource = [&] {
    size_t count = 0;
    {
      std::lock_guard<std::mutex> lock(sourceMutex);
      if (!sourceDone) count = nextChunk;
      sourceDone = true;
    }
    if (count != 0) ring.close(count);
  };

  // Nothing escapes a worker: a failure outside the captures' own (memory) goes to the main
  // thread with the chunk it was making, and ends the run there as one message.
  auto work = [&] {
    // Each worker opens and closes its captures in a file table of its own. The job source it
    // calls under the lock opens nothing that outlives the call (a folder is listed a level at a
    // time, a folder's MANIFEST read whole, a manifest read through the stream opened before the
    // workers started).
    tool_worker::ownFileTable();
    std::vector<Job> jobs;
    for (;;) {
      jobs.clear();
      size_t chunkIndex = 0;
      bool taken = false;
      try {
        ring.reserve();
        if (!takeJobs(jobs, chunkIndex, taken)) return;
        Piece piece;
        piece.count = jobs.size();
        for (const Job &job : jobs) {
          Outcome o = decodeJob(job, true);
          if (measure) piece.bytes += fileSize(job.file);
          const bool first = chunkIndex == 0 && &job == &jobs.front();
          // The HTML page writes no document through the chunks: it keeps the findings here and
          // decodes the captures again for its sections (HtmlReport).
          if (addToPiece(piece, job, o, request.form, summaryOnly || keepDocs, first) && keepDocs)
            piece.kept.push_back(HtmlReport::entryOf(job, std::move(o), findingsOf(o)));
        }
        ring.put(chunkIndex, std::move(piece));
      } catch (...) {
        ring.fail(std::current_exception());
        stopSource();
        if (taken) ring.put(chunkIndex, Piece());
        return;
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);

  Tally tally;
  HtmlReport html;
  std::exception_ptr writeError, streamError;
  for (;;) {
    Piece piece;  // a new one each time: the last chunk's buffers are freed outside the lock
    if (!ring.take(piece)) break;
    tally.merge(piece.tally);
    if (!piece.messages.empty()) {
      progress.clear();
      for (const std::string &m : piece.messages) std::fputs(m.c_str(), stderr);
    }
    for (const HtmlReport::Entry &e : piece.kept) html.note(e);
    writePiece(piece, output, request.form, writeError, streamError);
    progress.advance(piece.count, piece.bytes);
  }
  for (std::thread &t : pool) t.join();
  progress.finish();
  if (ring.failure()) std::rethrow_exception(ring.failure());
  if (writeError) std::rethrow_exception(writeError);
  if (streamError) std::rethrow_exception(streamError);

  if (keepDocs) {
    JobSource again(request.inputs, request.kind, request.options, request.manifest, request.guess,
                    request.inputForm);
    html.write(output, tally, [&](Job &job) { return again.next(job); });
  }
  if (request.summary) writeSummary(tally, output, summaryStream, toStdout);
  output.commit();
  return tally.failed == 0 ? kExitDecoded : kExitInput;
}

}  // namespace dump
