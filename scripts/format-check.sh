#!/usr/bin/env bash
# Fails when clang-format, with the repository's .clang-format, would change any C++ source that git
# tracks under game/ platform/ desktop/ tests/ bench/ fuzz/, and names each such file.
#   scripts/format-check.sh          check: exit 1, naming the files, when any would change
#   scripts/format-check.sh --fix    format them in place instead
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null 2>&1; then
  echo "format-check: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

files=()
while IFS= read -r -d '' file; do
  files+=("$file")
done < <(git ls-files -z -- game platform desktop tests bench fuzz | grep -zE '\.(c|cc|cpp|h|hpp)$')

if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 clang-format -i
  exit 0
fi

# clang-format names every place it would change as "FILE:LINE:COL: error: ..."; a few processes at
# once, a hundred files each. A run that fails without naming a file (a bad .clang-format, say) fails
# the check too, rather than passing it.
status=0
report=$(printf '%s\0' "${files[@]}" | xargs -0 -n 100 -P 4 clang-format --dry-run -Werror 2>&1) || status=$?
unformatted=()
while IFS= read -r file; do
  [ -n "$file" ] && unformatted+=("$file")
done < <(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ "$status" -ne 0 ] && [ ${#unformatted[@]} -eq 0 ]; then
  printf '%s\n' "$report" >&2
  echo "format-check: clang-format failed (status $status)" >&2
  exit 1
fi
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "format-check: $(clang-format --version | head -n 1) would change ${#unformatted[@]} file(s):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "format-check: run scripts/format-check.sh --fix (or clang-format -i on them) and commit" >&2
  exit 1
fi
echo "format-check: ${#files[@]} files formatted"
