#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# Runs a fuzz target for a bounded time on a scratch copy of its seed corpus
# (new inputs it finds stay out of the repository), and prints its figures.
# Usage: run_fuzzer.sh TARGET CORPUS SECONDS
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$2"/. "$work/corpus/" 2>/dev/null || { mkdir -p "$work/corpus" && cp -r "$2"/. "$work/corpus/"; }
cd "$work"
export LSAN_OPTIONS="suppressions=$here/../lsan.supp:print_suppressions=0"
"$1" -max_total_time="$3" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 corpus > log 2>&1
status=$?
grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec|ERROR|SUMMARY|deadly|Test unit written' log
[ $status -eq 0 ] || tail -40 log
exit $status
