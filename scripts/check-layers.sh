#!/usr/bin/env bash
# The engine's rooms stand on each other in layers: base; job and store; run,
# restore and check; schedule. A unit may include its own room and the layers below
# it, never a room of its own layer or one above, and no engine file includes
# <windows.h>. Prints every offending line.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
rank() {
  case "$1" in base) echo 0 ;; job | store) echo 1 ;; run | restore | check) echo 2 ;; schedule) echo 3 ;; *) echo 9 ;; esac
}
bad=0
for file in $(find engine -name '*.h' -o -name '*.cpp' | sort); do
  room=$(echo "$file" | cut -d/ -f2)
  if [ "$(rank "$room")" = 9 ]; then
    echo "$file: not in a room (engine/base, job, store, run, restore, check or schedule)"; bad=1; continue
  fi
  while IFS= read -r line; do
    used=$(echo "$line" | sed -n 's#.*"engine/\([a-z_]*\)/.*#\1#p')
    if [ -n "$used" ] && [ "$used" != "$room" ] && [ "$(rank "$used")" -ge "$(rank "$room")" ]; then
      echo "$file: $line (engine/$room may not include engine/$used)"; bad=1
    fi
  done < <(grep -E '^\s*#\s*include' "$file")
  if grep -qiE '^\s*#\s*include\s*<windows\.h>' "$file"; then echo "$file: includes <windows.h>"; bad=1; fi
done
[ "$bad" = 0 ] && echo "engine layers: every include runs downward"
exit "$bad"
