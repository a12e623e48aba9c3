#!/usr/bin/env bash
# The terminal interface under tmux: keys sent with send-keys, the screen read back with
# capture-pane. Each scenario starts the program in a session of a server of the test's
# own and checks what the screen shows and what happened on disk.
set -u
build=$1
exe=$build/varnelok
testfs=${2:-}
command -v tmux > /dev/null || { echo "tmux is not installed (Debian's tmux): the terminal interface is not tested"; exit 77; }
work=$(mktemp -d)
sock=$work/tmux.sock
T() { tmux -S "$sock" -f /dev/null "$@"; }
cleanup() {
  T kill-server 2> /dev/null
  [ -n "${fspid:-}" ] && kill "$fspid" 2> /dev/null && wait "$fspid" 2> /dev/null
  [ -n "${fspid:-}" ] && fusermount3 -u "$work/mnt" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
check() { # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; echo "--- screen of $session:"; screen; echo "---"; fi
}

# The command in a new session NAME of COLUMNS x ROWS (env first for more of the
# environment). Its exit status goes to a file of the session's: tmux may leave an ended
# program unreaped for a long while and so not know it.
session=
start() {
  session=$1
  local cols=$2 rows=$3
  shift 3
  T new-session -d -s "$session" -x "$cols" -y "$rows" env LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/config" sh -c '"$@"; echo $? > "$0"' "$work/$session.status" "$@"
}
screen() { T capture-pane -p -t "$session"; }
colours() { T capture-pane -p -e -t "$session"; }
keys() { T send-keys -t "$session" "$@"; sleep 0.15; }
# Waits up to 5 s for text on the screen.
shows() {
  local i
  for i in $(seq 100); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  return 1
}
lacks() { ! screen | grep -qF -- "$1"; }
# The names of the list, in order, joined with commas.
names() { screen | sed -n '3,30p' | sed -n 's/.*\] *[0-9,]*  //p' | tr '\n' ',' ; }
line() { screen | sed -n "$1p"; }
# The exit status of the program once it has ended, waiting up to 5 s for that.
ended() {
  local i
  for i in $(seq 100); do
    [ -s "$work/$session.status" ] && break
    sleep 0.05
  done
  cat "$work/$session.status" 2> /dev/null
}
stop() { T kill-session -t "$session" 2> /dev/null; }

T new-session -d -s keep sleep 600
T set-option -g remain-on-exit on

# The fixture: sizes that sort one way by size, another by name, another by item count.
tree=$work/tree
mkdir -p "$tree/big" "$tree/mid" "$tree/old"
head -c 3000000 /dev/zero > "$tree/big/f1"
head -c 1000 /dev/zero > "$tree/big/f2"
for i in 1 2 3 4 5; do head -c 20000 /dev/zero > "$tree/mid/m$i"; done
head -c 50000 /dev/zero > "$tree/small.bin"
head -c 10 /dev/zero > "$tree/old/ancient"
touch -d 2001-01-01 "$tree/old/ancient" "$tree/old"
printf 'ab' > "$tree/bad$(printf '\377')name"
: > "$tree/ctl$(printf '\033')[31mred"
printf 'abc' > "$tree/café"

echo "== start, scan, walk down and up"
start walk 80 24 "$exe" --tui "$tree"
check "the first screen shows the tree largest first" shows "--- $tree (3.0 MiB, 15 items) ---"
check "folders and files in one list, largest first" [ "$(names)" = "big/,mid/,small.bin,old/,café,bad?name,ctl?[31mred," ]
check "the footer gives free space and the object count" eval 'line 24 | grep -q "Free: [0-9.]* [KMGT]*i*B  Objects: 24"'
keys j Enter
check "Enter opens the selected folder" shows "--- $tree/mid (97.7 KiB, 5 items) ---"
keys Left
check "Left goes up" shows "--- $tree (3.0 MiB"
keys l
check "going up keeps the folder selected, l opens it again" shows "--- $tree/mid ("
keys h
keys Up Right
check "arrows walk as k and Enter" shows "--- $tree/big ("
keys BSpace
check "Backspace goes up" shows "--- $tree ("
keys '?'
check "? shows the keys" shows "r  rescan the folder"
keys x
check "any key leaves the help" shows "--- $tree ("
keys q
check "q ends the program with status 0" eval '[ "$(ended)" = 0 ]'
stop

echo "== sorts"
start sort 80 24 "$exe" --tui "$tree"
shows "--- $tree (" || fail "the sort scenario did not start"
# key(s) | the names in order after them
while IFS='|' read -r sent expected; do
  keys $sent
  check "sorted after '$sent'" [ "$(names)" = "$expected" ]
done <<'TABLE'
n|bad?name,big/,café,ctl?[31mred,mid/,old/,small.bin,
n|small.bin,old/,mid/,ctl?[31mred,café,big/,bad?name,
C|mid/,big/,old/,small.bin,café,bad?name,ctl?[31mred,
s|big/,mid/,small.bin,old/,café,bad?name,ctl?[31mred,
s|ctl?[31mred,bad?name,café,old/,small.bin,mid/,big/,
TABLE
keys M M
check "M twice puts the oldest first, and shows times" eval 'line 3 | grep -q "2001-01-01 00:00  old/"'
stop

echo "== the measure switch, item counts, percent and bars"
mkdir -p "$work/sparse/holes"
truncate -s 1G "$work/sparse/holes/empty"
head -c 100000 /dev/urandom > "$work/sparse/data"
start measure 80 24 "$exe" --tui "$work/sparse"
check "apparent sizes first" shows "1.0 GiB [██████████]  holes/"
keys a
check "a shows allocated bytes" shows "Showing allocated bytes"
check "the sparse file's folder takes no room allocated" eval '[ "$(names)" = "data,holes/," ] && line 4 | grep -q "  0 B"'
check "the footer names the measure" eval 'keys j && line 24 | grep -q "^ Allocated: "'
keys a
check "a again shows apparent sizes" eval '[ "$(names)" = "holes/,data," ] && shows "Showing apparent sizes"'
keys g
check "g shows percentages" eval 'line 3 | grep -q " 100.0%  holes/" && line 4 | grep -q "  0.0%  data"'
keys g
check "g again shows both" eval 'line 3 | grep -q "100.0% \[██████████\]"'
keys c
check "c shows item counts" eval 'line 3 | grep -qE "\] +1  holes/"'
stop

echo "== find and the information panel"
start find 80 24 "$exe" --tui "$tree"
shows "--- $tree (" || fail "the find scenario did not start"
keys / f 1 Enter
check "/ lists the matches below the folder" eval 'shows "matches of '"'"'f1'"'"' below" && [ "$(names)" = "big/f1," ]'
keys Enter
check "Enter on a match opens its folder" shows "--- $tree/big (2.9 MiB, 2 items) ---"
keys i
check "i shows the exact size of the selected entry" shows "Size:  2.9 MiB (3,000,000 bytes)"
check "and its path" shows "Path:  $tree/big/f1"
keys i
check "i again closes the panel" lacks "Information"
keys / z z z Enter
check "a search without a match says so" shows "Nothing listed."
keys q
check "q among the matches goes back to the folder" shows "--- $tree/big ("
stop

echo "== resize to 60x15 and back"
start resize 80 24 "$exe" --tui "$tree"
shows "--- $tree (" || fail "the resize scenario did not start"
T resize-window -t resize -x 60 -y 15
sleep 0.3
check "at 60x15 the footer is on the last line" eval 'line 15 | grep -q "Objects: 24"'
check "no line is wider than 60 columns" eval '[ "$(screen | awk "{ if (length(\$0) > m) m = length(\$0) } END { print m }")" -le 60 ]'
check "long names are cut, not wrapped" eval '[ "$(screen | wc -l)" -eq 15 ]'
T resize-window -t resize -x 80 -y 24
sleep 0.3
check "back at 80x24 the footer is on line 24" eval 'line 24 | grep -q "Objects: 24"'
stop

echo "== names that are not UTF-8 or hold control characters; the C locale; NO_COLOR"
start names 80 24 "$exe" --tui "$tree"
shows "--- $tree (" || fail "the names scenario did not start"
check "a byte that is not UTF-8 shows as ?" shows "bad?name"
check "an escape in a name is shown as ?, never sent to the terminal" shows "ctl?[31mred"
check "colours are on without NO_COLOR" eval 'colours | grep -q $'"'"'\e\[[0-9;]*3[0-7]m'"'"''
stop
start nocolor 80 24 env NO_COLOR=1 "$exe" --tui "$tree"
shows "--- $tree (" || fail "the NO_COLOR scenario did not start"
check "NO_COLOR turns colours off" eval '! colours | grep -q $'"'"'\e\[[0-9;]*3[0-7]m'"'"''
check "and the selection stays visible in reverse video" eval 'colours | grep -q $'"'"'\e\[7m'"'"''
stop
start clocale 80 24 env LANG=C LC_ALL=C "$exe" --tui "$tree"
shows "--- $tree (" || fail "the C locale scenario did not start"
check "in the C locale bars are ASCII" shows "2.9 MiB [##########]  big/"
check "and other bytes than ASCII show as ?" shows "caf??"
check "no byte past ASCII reaches the terminal" eval '! screen | LC_ALL=C grep -q "[^ -~]"'
stop

echo "== trash and delete"
act=$work/act
mkdir -p "$act/folder/inner" "$work/data"
head -c 40000 /dev/zero > "$act/folder/inner/x"
head -c 30000 /dev/zero > "$act/keep.bin"
head -c 20000 /dev/zero > "$act/gone.bin"
head -c 10000 /dev/zero > "$act/swapped.bin"
start trash 80 24 "$exe" --tui "$act"
check "the acting scenario starts" shows "--- $act (97.7 KiB, 6 items) ---"
keys j d
check "d asks first, naming the entry and its size" shows "Move 'keep.bin' (29.3 KiB) to the trash? [y/N]"
keys n
check "No leaves it on disk and in the list" eval '[ -e "$act/keep.bin" ] && [ "$(names)" = "folder/,keep.bin,gone.bin,swapped.bin," ]'
keys Enter
check "Enter is No as well" eval 'keys d Enter && [ -e "$act/keep.bin" ]'
keys d y
check "y moves it to the trash" eval '[ ! -e "$act/keep.bin" ] && [ -e "$work/data/Trash/files/keep.bin" ]'
check "the list and the totals follow without a rescan" eval 'shows "--- $act (68.4 KiB, 5 items) ---" && [ "$(names)" = "folder/,gone.bin,swapped.bin," ]'
keys k d y
check "a folder goes to the trash whole" eval '[ ! -e "$act/folder" ] && [ -e "$work/data/Trash/files/folder/inner/x" ] && [ "$(names)" = "gone.bin,swapped.bin," ]'
keys D
check "D asks once" shows "Delete 'gone.bin' (19.5 KiB) for good, not to the trash? [y/N]"
keys y
check "and twice" shows "Really delete 'gone.bin' (19.5 KiB)? It cannot be undone. [y/N]"
keys n
check "No the second time keeps it" eval '[ -e "$act/gone.bin" ]'
keys D y y
check "yes twice deletes it, not to the trash" eval '[ ! -e "$act/gone.bin" ] && [ ! -e "$work/data/Trash/files/gone.bin" ] && [ "$(names)" = "swapped.bin," ]'
# What the scan saw is replaced by another file: the trash refuses it.
rm "$act/swapped.bin"
head -c 12345 /dev/zero > "$act/swapped.bin"
keys d y
check "an entry replaced since the scan is not moved" eval 'shows "Not what the scan saw" && [ -e "$act/swapped.bin" ]'
keys r
check "r reads the folder again" shows "12.1 KiB [██████████]  swapped.bin"
stop

echo "== the lists of the m menu"
lists=$work/lists
mkdir -p "$lists/deep/er"
head -c 60000 /dev/zero > "$lists/deep/er/large"
head -c 5000 /dev/zero > "$lists/deep/medium"
head -c 100 /dev/zero > "$lists/small"
ln "$lists/small" "$lists/deep/twin"
mkdir "$lists/dups"
head -c 3000 /dev/urandom > "$lists/dups/a"
cp "$lists/dups/a" "$lists/dups/b"
head -c 3000 /dev/urandom > "$lists/dups/c"
start lists 80 24 "$exe" --tui "$lists"
shows "--- $lists (" || fail "the lists scenario did not start"
keys m 1
check "m 1 lists the largest files below the folder with their paths" eval 'shows "largest files below $lists" && [ "$(names)" = "deep/er/large,deep/medium,dups/a,dups/b,dups/c,deep/twin,small," ]'
keys i
check "i tells about the entry of the list" eval 'shows "Name:  large" && shows "Path:  $lists/deep/er/large"'
keys i d y
check "d moves an entry of the list to the trash and the list is made again" eval '[ ! -e "$lists/deep/er/large" ] && [ "$(names)" = "deep/medium,dups/a,dups/b,dups/c,deep/twin,small," ]'
keys Enter
check "Enter opens the folder of the entry, with it selected" eval 'shows "--- $lists/deep (5.0 KiB, 3 items) ---"'
keys Left m 4
check "m 4 lists the files with several names" eval 'shows "files with several names below" && [ "$(names)" = "deep/twin,small," ]'
keys q m 6
check "m 6 lists the folders with the most entries" eval '[ "$(names)" = "deep/,dups/,deep/er/," ]'
keys q m 8
check "m 8 lists the files of identical content" eval 'shows "duplicate files below" && [ "$(names)" = "dups/a,dups/b," ]'
keys d y
check "and one of them goes to the trash from the list" eval '[ ! -e "$lists/dups/a" ] && [ -e "$lists/dups/b" ] && shows "Nothing listed."'
keys q m 0
check "m 0 shows the statistics of the folder" eval 'shows "statistics (5 files" && line 3 | grep -qE "KiB \[.*\] +[0-9]+  type Other"'
check "with a row for each year and owner" eval 'shows "year $(date +%Y)" && shows "user $(id -u)"'
keys d
check "a row of the statistics is not acted on" shows "Enter lists the files of the row"
keys Enter
check "Enter lists the files the row counts" eval 'shows "files of type Other below" && [ "$(names)" = "deep/medium,dups/b,dups/c,deep/twin,small," ]'
stop

echo "== a saved scan: no disk actions"
"$exe" --export="$work/saved.json" "$tree" 2> /dev/null || fail "--export failed"
start imported 80 24 "$exe" --tui --import="$work/saved.json"
check "a saved scan is shown and says so" eval 'shows "saved scan" && shows "big/"'
keys d
check "d is refused on a saved scan" eval 'shows "Not this machine'"'"'s disk" && [ -e "$tree/big/f1" ]'
keys D
check "D too" eval 'shows "nothing can be deleted here" && [ -e "$tree/big/f1" ]'
stop

echo "== the growth since a saved scan"
head -c 500000 /dev/zero > "$tree/mid/new"
start growth 80 24 "$exe" --tui --compare="$work/saved.json" "$tree"
check "--compare shows the change of each folder" eval 'shows "growth" && line 3 | grep -q "+488.3 KiB.*mid/"'
stop
start growthmenu 80 24 "$exe" --tui "$tree"
shows "--- $tree (" || fail "the growth menu scenario did not start"
keys m 9
T send-keys -t growthmenu -l "$work/saved.json"
keys Enter
check "m 9 shows the growth since the saved scan named" eval 'shows "The change of each folder since" && line 3 | grep -q "+488.3 KiB.*mid/"'
keys m 9
check "m 9 again goes back to the sizes" eval 'shows "Sizes again" && line 3 | grep -q "2.9 MiB.*big/"'
stop
rm "$tree/mid/new"

echo "== the start without a display"
start nodisplay 80 24 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" "$tree"
check "the plain command in a terminal without a display starts the terminal interface" shows "--- $tree ("
stop
for display in unset :97; do
  if [ "$display" = unset ]; then set -- -u DISPLAY; else set -- DISPLAY="$display"; fi
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$exe" "$tree" < /dev/null > "$work/out" 2> "$work/err"
  status=$?
  check "no display ($display) and no terminal: status 2" [ "$status" -eq 2 ]
  check "one line that names --print" eval '[ "$(wc -l < "$work/err")" -eq 1 ] && grep -q -- "--print" "$work/err" && [ ! -s "$work/out" ]'
done
env -u DISPLAY "$exe" --tui "$tree" < /dev/null > "$work/out" 2> "$work/err"
status=$?
check "--tui without a terminal: status 2 and a line naming --print" eval '[ "$status" -eq 2 ] && grep -q -- "--print" "$work/err"'

echo "== stopping a scan"
if [ -n "$testfs" ] && [ -x "$testfs" ] && [ -r /dev/fuse ] && [ -w /dev/fuse ]; then
  mkdir -p "$work/mnt"
  "$testfs" "$work/mnt" --stats="$work/fsstats" 2> /dev/null &
  fspid=$!
  for i in $(seq 100); do [ -e "$work/mnt/small" ] && break; sleep 0.05; done
  if [ -e "$work/mnt/small" ]; then
    start stopscan 80 24 "$exe" --tui --timeout=0 "$work/mnt"
    check "a scan that takes long shows its progress" eval 'shows "Scanning $work/mnt" && shows "Entries: " && shows "Elapsed: "'
    keys q
    check "q stops it and shows what was walked, marked incomplete" eval 'shows "incomplete" && shows "hangstat/" && line 24 | grep -q "Objects: [1-9]"'
    stop
  else
    echo "skipped: the test file system could not be mounted"
  fi
else
  echo "skipped: no test file system or no /dev/fuse"
fi

[ "$failures" -eq 0 ] && echo "terminal interface checked"
exit "$failures"
