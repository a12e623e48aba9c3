#!/usr/bin/env bash
# The short options and named values that du and ncdu users type, and --format=tsv: every
# listing mode's rows carry the same figures as its plain output, exactly.
set -u
exe=$1/varnelok
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ "$("$exe" -h)" = "$("$exe" --help)" ] || fail "-h is not --help"
[ "$("$exe" -V)" = "$("$exe" --version)" ] || fail "-V is not --version"
"$exe" --print -h > /dev/null || fail "--print -h: status $?"

mkdir -p "$work/t/big/deep" "$work/t/small" "$work/t/dup"
head -c 300000 /dev/urandom > "$work/t/big/deep/a.bin"
head -c 150000 /dev/urandom > "$work/t/big/b.bin"
cp "$work/t/big/b.bin" "$work/t/dup/b-copy.bin"
printf 'tiny\n' > "$work/t/small/s.txt"
t=$work/t

# Named values are the numbers (the free space, which other programs change, left out).
while IFS='|' read -r named numbered; do
  [ "$("$exe" --print $named "$t" | grep -v '^Free Space')" = "$("$exe" --print $numbered "$t" | grep -v '^Free Space')" ] ||
    fail "$named is not $numbered"
done << 'TABLE'
--show=bytes|--show=1
--show=allocated|--show=2
--show=percent|--show=3
--show=clusters|--show=4
--sort=name|--sort=1
--sort=size --show=allocated|--sort=2 --show=2
TABLE
"$exe" --print --show=big "$t" 2> "$work/err" && fail "--show=big was taken"
grep -q 'bad value in --show=big' "$work/err" || fail "--show=big said $(cat "$work/err")"
"$exe" --print --format=csv "$t" 2> "$work/err" && fail "--format=csv was taken"
grep -q 'bad value in --format=csv (text or tsv)' "$work/err" || fail "--format=csv said $(cat "$work/err")"

# --print: the plain tree's rows (indent and label) against the tab-separated ones (figure,
# depth, path), for each measure and order.
for options in "--show=1" "--show=2 --sort=2" "--show=3" "--show=4 --depth=1"; do
  read -ra words <<< "$options"
  plain=$("$exe" --print "${words[@]}" "$t" | sed 1d | head -n -2)
  rows=$("$exe" --print --format=tsv "${words[@]}" "$t")
  [ "$(wc -l <<< "$plain")" = "$(wc -l <<< "$rows")" ] || fail "$options: $(wc -l <<< "$rows") rows for $(wc -l <<< "$plain") folders"
  while IFS= read -r line && IFS=$'\t' read -r figure depth path <&3; do
    name=${path##*/}
    [ "$depth" = 0 ] && name=$path
    case $options in
      --show=3*) number=$figure width=2 unit="%" ;;
      *) number=$((figure / 1024)) width=5 unit=" kb"
         [ "$number" -ge 99999 ] && number=$((number / 1024)) unit=" MB" ;;
    esac
    pad=$((2 * depth + 2 * (width - ${#number})))
    [ "$pad" -ge 0 ] || pad=0
    expected="$(printf '%*s' "$pad" '')$number$unit  $name"
    [ "$line" = "$expected" ] || fail "$options: the row '$figure $depth $path' is '$line' in the tree, not '$expected'"
  done <<< "$plain" 3<<< "$rows"
done
"$exe" --print --format=tsv "$t" | grep -q $'\t0\t'"$t"'$' || fail "--print --format=tsv does not give the root its path"

# --largest: the figure in bytes and the path.
[ "$("$exe" --largest=2 --format=tsv "$t")" = $'300000\tbig/deep/a.bin\n150000\tbig/b.bin' ] ||
  fail "--largest=2 --format=tsv gives $("$exe" --largest=2 --format=tsv "$t")"
# --duplicates: the group, each file's size and its path; no blank line.
[ "$("$exe" --duplicates --format=tsv "$t" 2> /dev/null)" = $'1\t150000\t'"$t/big/b.bin"$'\n1\t150000\t'"$t/dup/b-copy.bin" ] ||
  fail "--duplicates --format=tsv gives $("$exe" --duplicates --format=tsv "$t" 2>&1)"
# --history: the time in seconds, the total, the objects and the change, from the index.
export XDG_STATE_HOME=$work/state
"$exe" --record "$t" 2> /dev/null || fail "--record: status $?"
printf 'more\n' > "$t/small/m.txt"
"$exe" --record "$t" 2> /dev/null || fail "--record: status $?"
IFS=$'\t' read -r time1 size1 objects1 change1 < <("$exe" --history --format=tsv "$t")
IFS=$'\t' read -r time2 size2 objects2 change2 < <("$exe" --history --format=tsv "$t" | sed -n 2p)
[ -z "$change1" ] && [ "$change2" = $((size2 - size1)) ] && [ "$objects2" = $((objects1 + 1)) ] &&
  [ "$time2" -ge "$time1" ] && [ "$time1" -gt 1700000000 ] || fail "--history --format=tsv gives $("$exe" --history --format=tsv "$t")"
plain=$("$exe" --history "$t" | sed -n 2p)
[ "${plain#* * }" = "$size2 +$change2" ] || fail "--history's plain row '$plain' is not $size2 +$change2"

[ "$failures" -eq 0 ] && echo "listing formats checked"
exit "$failures"
