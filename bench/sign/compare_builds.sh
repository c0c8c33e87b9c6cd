#!/usr/bin/env bash
# Checks that two builds leave the same bytes: every sign of sign_bench.py on every built-in
# adapter profile, saved with Enter (KELDOVAR.BMP) and with G (KELDOVAR.GET), must give the same
# file, stdout and exit status; and the traced pixel-road script (pixel_road.vpx) must print the
# same on profiles a, b, c, d and f. Prints one line a case and ends with status 1 on a mismatch.
# Usage: compare_builds.sh OLD_BUILD NEW_BUILD  (build folders with keldovar and vorpex)
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 OLD_BUILD NEW_BUILD" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The answers sign_bench.py gives for each sign, one file each, without the final key.
python3 -c "
import sys; sys.path.insert(0, '$here')
import sign_bench as b
signs = {'small': (1, ['HELLO', 'WORLD!']),
         'medium': (2, [('LINE %02d ' % i).ljust(60, '=') for i in range(1, 21)]),
         'large': (3, b.largest_lines())}
for name, (mode, lines) in signs.items():
    open('$work/' + name + '.answers', 'wb').write(b.answers(mode, lines)[:-1])
"

run_sign() {  # run_sign BUILD PROFILE ANSWERS KEY OUTDIR
  mkdir -p "$5"
  (cd "$5" && env -u VORPEX_ADAPTER VORPEX_ADAPTER="$2" "$1/keldovar" \
     < <(cat "$3"; printf '%s\n' "$4") > stdout.txt 2>/dev/null; echo $? > status.txt)
}

for sign in small medium large; do
  for profile in a b c d e f; do
    for key in "" G; do
      name="$sign-$profile-${key:-Enter}"
      run_sign "$old" "$profile" "$work/$sign.answers" "$key" "$work/old/$name"
      run_sign "$new" "$profile" "$work/$sign.answers" "$key" "$work/new/$name"
      if diff -r "$work/old/$name" "$work/new/$name" > /dev/null; then
        echo "same      $name: $(ls "$work/new/$name" | tr '\n' ' ')status $(cat "$work/new/$name/status.txt")"
      else
        echo "DIFFERENT $name"
        failures=$((failures + 1))
      fi
    done
  done
done

for profile in a b c d f; do
  sums=()
  for build in "$old" "$new"; do
    sums+=("$( (printf '.adapter %s\n' "$profile"; cat "$here/pixel_road.vpx") |
               "$build/vorpex" 2>&1 | md5sum | cut -c1-32)")
  done
  if [ "${sums[0]}" = "${sums[1]}" ]; then
    echo "same      trace $profile: ${sums[1]}"
  else
    echo "DIFFERENT trace $profile: ${sums[0]} ${sums[1]}"
    failures=$((failures + 1))
  fi
done

echo "$failures difference(s)"
[ "$failures" -eq 0 ]
