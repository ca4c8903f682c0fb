// SPDX-License-Identifier: MIT
// A bundle run: decoding on several threads, the workers taking the jobs a chunk at a time and
// handing back each chunk's output through a ring, the main thread writing the chunks in input
// order. The jobs come from job_source.cpp, the writers from batch_write.cpp.
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <filesystem>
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
  // however long the bundle is.
  JobSource source(request.inputs, request.kind, request.options, request.manifest, request.guess,
                   request.inputForm);
  constexpr size_t kChunk = 32;
  const size_t window = std::max<size_t>(16, size_t{threads} * 4);  // chunks in flight
  std::vector<Piece> ring(window);
  std::mutex mutex;
  std::condition_variable forWorkers, forMain;
  size_t nextChunk = 0, emitted = 0;
  bool exhausted = false, mainWaiting = false;
  std::exception_ptr sourceError;

  // Nothing escapes a worker: a failure outside the captures' own (memory) goes to the main
  // thread with the chunk it was making, and ends the run there as one message.
  auto work = [&] {
    // Each worker opens and closes its captures in a file table of its own. The job source it
    // calls under the lock opens nothing that outlives the call (a folder is listed whole, a
    // manifest read through the stream opened before the workers started).
    tool_worker::ownFileTable();
    std::vector<Job> jobs;
    for (;;) {
      jobs.clear();
      size_t chunkIndex = 0;
      bool taken = false;
      try {
        {
          std::unique_lock<std::mutex> lock(mutex);
          forWorkers.wait(lock, [&] { return exhausted || nextChunk < emitted + window; });
          if (exhausted) return;
          try {
            for (Job job; jobs.size() < kChunk;) {
              if (!source.next(job)) {
                exhausted = true;
                break;
              }
              jobs.push_back(std::move(job));
            }
          } catch (...) {
            sourceError = std::current_exception();
            exhausted = true;
          }
          chunkIndex = nextChunk++;
          taken = true;
          if (exhausted) forWorkers.notify_all();
        }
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
        piece.ready = true;
        std::lock_guard<std::mutex> lock(mutex);
        ring[chunkIndex % window] = std::move(piece);
        if (mainWaiting) forMain.notify_one();
      } catch (...) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!sourceError) sourceError = std::current_exception();
        exhausted = true;
        if (taken) {
          ring[chunkIndex % window] = Piece();
          ring[chunkIndex % window].ready = true;
        }
        forWorkers.notify_all();
        forMain.notify_one();
        return;
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);

  Tally tally;
  HtmlReport html;
  std::exception_ptr writeError, streamError;
  for (size_t i = 0;; ++i) {
    Piece piece;
    {
      std::unique_lock<std::mutex> lock(mutex);
      mainWaiting = true;
      forMain.wait(lock, [&] { return ring[i % window].ready || (exhausted && i == nextChunk); });
      mainWaiting = false;
      if (!ring[i % window].ready) break;
      piece = std::move(ring[i % window]);
      ring[i % window] = Piece();
      emitted = i + 1;
      forWorkers.notify_one();
    }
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
  if (sourceError) std::rethrow_exception(sourceError);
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
