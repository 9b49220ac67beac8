#!/usr/bin/env bash
# Fails, naming each file, when a C++ file that git tracks is not as the repository's .clang-format
# writes it. Run `clang-format -i FILE` to fix one.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
while IFS= read -r -d '' file; do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        echo "out of format: $file"
        status=1
    fi
done < <(git ls-files -z '*.cpp' '*.h')
exit $status
