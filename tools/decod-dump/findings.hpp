// SPDX-License-Identifier: MIT
// Findings: what a support engineer reads first in a report. Each names the capture, the record
// and what is wrong, and has a severity; every report (the summary, the HTML page, JSON Lines)
// lists them most severe first.
#pragma once

#include <string>
#include <vector>

#include "report.hpp"

namespace dump {

// Most severe first; the order in which reports list findings.
enum class Severity {
  Array,     // an array degraded, failed, rebuilding or incomplete
  Drive,     // a drive failed, missing or predicting its failure
  Element,   // a fan, power supply, temperature or voltage out of its normal status
  Activity,  // background activity in progress
  Failed,    // the capture could not be decoded
  Warning,   // a warning of the decoded document
};
constexpr int kSeverities = 6;
constexpr int kRanks = 3;  // ranks within a severity: 0, 1, 2
static_assert(kSeverities * kRanks == Tally::kBuckets, "a tally bucket per severity and rank");

// "array", "drive", "enclosure", "activity", "failed", "warning".
const char *severityName(Severity severity);

struct Finding {
  Severity severity = Severity::Warning;
  std::string record;  // the JSON path of the record in the document ("" for the capture)
  std::string text;
  std::string anchor;  // the id of the record's place in the HTML page, after the capture's own
  int rank = 0;        // within a severity, lower first: a degraded array before a rebuilding one
};

// Most severe first, then by rank; stable, so that record order stands within a rank.
bool moreSevere(const Finding &a, const Finding &b);

// True when an enclosure element's status text (the library's) is a normal one: it begins with
// "Operational". The report colours and the findings both go by it.
bool normalElement(const std::string &statusText);

// The findings of one capture, most severe first, in record order within a severity.
std::vector<Finding> findingsOf(const Outcome &outcome);

// [{"severity": "array", "record": "disk_arrays[0]", "text": "..."}, ...]: the "problems"
// member of a JSON Lines line.
Json problemsJson(const std::vector<Finding> &findings);

}  // namespace dump
