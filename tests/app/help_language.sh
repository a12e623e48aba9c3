#!/usr/bin/env bash
# --help follows the locale's language; under C and English it is the program's own text, and
# the outputs made for scripts (listings, statistics, exports, usage errors) are the same
# bytes under every locale.
set -u
exe=$1/varnelok
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Runs the program with only the locale variables given ("LANG=de_DE.UTF-8 LANGUAGE=fr").
under() {
  local vars=$1
  shift
  # shellcheck disable=SC2086
  env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE $vars "$exe" "$@"
}

under "" --help > "$work/help.C"
head -1 "$work/help.C" | grep -q '^usage: varnelok' || fail "--help without a locale does not start with the usage"
for vars in "LANG=C" "LANG=C.UTF-8" "LANG=POSIX" "LANG=en_US.UTF-8" "LANG=en_GB.UTF-8 LANGUAGE=en" \
            "LC_ALL=C LANG=de_DE.UTF-8" "LANG=C LANGUAGE=de" "LANG=pt_BR.UTF-8"; do
  under "$vars" --help | cmp -s - "$work/help.C" || fail "--help under $vars is not the English text"
done

# Each language: its own words, the same synopsis, and every option still named.
while IFS='|' read -r vars words; do
  under "$vars" --help > "$work/help" || fail "--help under $vars: status $?"
  grep -qF "$words" "$work/help" || fail "--help under $vars does not say '$words'"
  cmp -s "$work/help" "$work/help.C" && fail "--help under $vars is the English text"
  diff <(sed '/^$/q' "$work/help") <(sed '/^$/q' "$work/help.C") > /dev/null || fail "--help under $vars changed the synopsis"
  options='^  -[^ ]*\(, -[^ ]*\)\?'
  diff <(grep -o "$options" "$work/help.C") <(grep -o "$options" "$work/help") > /dev/null ||
    fail "--help under $vars does not list the same options"
done << 'TABLE'
LANG=de_DE.UTF-8|den Ordnerbaum auf der Standardausgabe
LC_MESSAGES=fr_FR.UTF-8 LANG=de_DE.UTF-8|afficher l’arborescence des dossiers
LANG=de_DE.UTF-8 LANGUAGE=es:de|imprimir el árbol de carpetas
TABLE

# What scripts read stays the same bytes in German.
mkdir -p "$work/tree/a/b" "$work/tree/c"
head -c 5000 /dev/zero > "$work/tree/a/b/f.jpg"
head -c 700 /dev/zero > "$work/tree/c/g.txt"
ln -s a "$work/tree/link"
for args in "--print --show=3 --sort=2" "--stats" "--largest=5" "--duplicates" "--export=-" "--print --format=tsv" \
            "--bogus" "--print --show=9"; do
  read -ra words <<< "$args"
  under "LANG=C" "${words[@]}" "$work/tree" > "$work/out.C" 2> "$work/err.C"
  status_c=$?
  under "LANG=de_DE.UTF-8 LANGUAGE=de" "${words[@]}" "$work/tree" > "$work/out.de" 2> "$work/err.de"
  [ "$?" -eq "$status_c" ] || fail "$args: another status under German"
  # (An export's header says when it was made and what was free then; a listing says what
  # is free, which other writers to the disk change between the two runs.)
  sed -i 's/"timestamp":[0-9]*,//; s/"free_bytes":[0-9]*,//; s/^Free Space: .*/Free Space:/' "$work/out.C" "$work/out.de"
  cmp -s "$work/out.C" "$work/out.de" || fail "$args: standard output differs under German"
  cmp -s "$work/err.C" "$work/err.de" || fail "$args: standard error differs under German"
done

[ "$failures" -eq 0 ] || exit 1
echo "help and script outputs under the locales: ok"
