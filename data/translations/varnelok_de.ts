<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Desktop</name>
    <message>
        <source>Saved scans (*.json *.json.gz *.gz);;All files (*)</source>
        <translation>Gespeicherte Scans (*.json *.json.gz *.gz);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save Scan</source>
        <translation>Scan speichern</translation>
    </message>
</context>
<context>
    <name>MainMenus</name>
    <message>
        <source>Sa&amp;ve Scan...</source>
        <translation>Sca&amp;n speichern ...</translation>
    </message>
    <message>
        <source>&amp;Open Scan...</source>
        <translation>Scan ö&amp;ffnen ...</translation>
    </message>
    <message>
        <source>&amp;Compare with Saved Scan...</source>
        <translation>Mit gespeichertem Scan &amp;vergleichen ...</translation>
    </message>
    <message>
        <source>Scan O&amp;ptions...</source>
        <translation>Scan-O&amp;ptionen ...</translation>
    </message>
    <message>
        <source>Record H&amp;istory of This Folder</source>
        <translation>Verlauf dieses Ordners &amp;aufzeichnen</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>Ver&amp;lauf ...</translation>
    </message>
    <message>
        <source>Select &amp;Remote Folder...</source>
        <translation>Entfernten &amp;Ordner wählen ...</translation>
    </message>
    <message>
        <source>S&amp;top Scan</source>
        <translation>Scan a&amp;bbrechen</translation>
    </message>
    <message>
        <source>&amp;Freed If Deleted</source>
        <translation>&amp;Frei nach dem Löschen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Files</source>
        <translation>&amp;Dateien</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>Det&amp;ails</translation>
    </message>
    <message>
        <source>&amp;Treemap</source>
        <translation>&amp;Treemap</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation>&amp;Statistik</translation>
    </message>
    <message>
        <source>F&amp;reed Column</source>
        <translation>Spalte „&amp;Frei nach dem Löschen“</translation>
    </message>
    <message>
        <source>P&amp;ath Bar</source>
        <translation>&amp;Pfadleiste</translation>
    </message>
    <message>
        <source>&amp;Collapse All</source>
        <translation>Alle &amp;zuklappen</translation>
    </message>
    <message>
        <source>T&amp;oolbar</source>
        <translation>&amp;Werkzeugleiste</translation>
    </message>
    <message>
        <source>Tint Recla&amp;imable Space</source>
        <translation>Freigebbaren Speicherplatz ei&amp;nfärben</translation>
    </message>
    <message>
        <source>&amp;Discover</source>
        <translation>&amp;Erkunden</translation>
    </message>
    <message>
        <source>&amp;Largest Files</source>
        <translation>&amp;Größte Dateien</translation>
    </message>
    <message>
        <source>&amp;Newest Files</source>
        <translation>&amp;Neueste Dateien</translation>
    </message>
    <message>
        <source>&amp;Oldest Files</source>
        <translation>Ä&amp;lteste Dateien</translation>
    </message>
    <message>
        <source>Files &amp;with Several Names</source>
        <translation>Dateien mit &amp;mehreren Namen</translation>
    </message>
    <message>
        <source>&amp;Broken Symbolic Links</source>
        <translation>&amp;Defekte symbolische Verknüpfungen</translation>
    </message>
    <message>
        <source>&amp;Sparse Files</source>
        <translation>Dünn &amp;besetzte Dateien</translation>
    </message>
    <message>
        <source>Folders with &amp;Most Entries</source>
        <translation>&amp;Ordner mit den meisten Einträgen</translation>
    </message>
    <message>
        <source>&amp;Duplicate Files</source>
        <translation>Dopp&amp;elte Dateien</translation>
    </message>
    <message>
        <source>&amp;Reclaimable Space</source>
        <translation>&amp;Freigebbarer Speicherplatz</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen ...</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>&amp;Gehe zu</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Nach oben</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>Copy &amp;Path</source>
        <translation>Pfad &amp;kopieren</translation>
    </message>
    <message>
        <source>Move to &amp;Trash...</source>
        <translation>In den &amp;Papierkorb verschieben ...</translation>
    </message>
    <message>
        <source>Show in Tree&amp;map</source>
        <translation>In der &amp;Treemap zeigen</translation>
    </message>
</context>
<context>
    <name>TFileActions</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Moving to trash: %1</source>
        <translation>In den Papierkorb verschieben: %1</translation>
    </message>
    <message>
        <source>To trash: %1</source>
        <translation>In den Papierkorb: %1</translation>
    </message>
    <message numerus="yes">
        <source>Stopped: moved %Ln item (%1) to the trash</source>
        <translation>
            <numerusform>Abgebrochen: %Ln Element (%1) in den Papierkorb verschoben</numerusform>
            <numerusform>Abgebrochen: %Ln Elemente (%1) in den Papierkorb verschoben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped: moved %Ln items (%1) to the trash</source>
        <translation>
            <numerusform>Abgebrochen: %Ln Element (%1) in den Papierkorb verschoben</numerusform>
            <numerusform>Abgebrochen: %Ln Elemente (%1) in den Papierkorb verschoben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Moved %Ln item (%1) to the trash</source>
        <translation>
            <numerusform>%Ln Element (%1) in den Papierkorb verschoben</numerusform>
            <numerusform>%Ln Elemente (%1) in den Papierkorb verschoben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Moved %Ln items (%1) to the trash</source>
        <translation>
            <numerusform>%Ln Element (%1) in den Papierkorb verschoben</numerusform>
            <numerusform>%Ln Elemente (%1) in den Papierkorb verschoben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %Ln item (%1) was not moved</source>
        <translation>
            <numerusform>; %Ln Element (%1) wurde nicht verschoben</numerusform>
            <numerusform>; %Ln Elemente (%1) wurden nicht verschoben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %Ln items (%1) were not moved</source>
        <translation>
            <numerusform>; %Ln Element (%1) wurde nicht verschoben</numerusform>
            <numerusform>; %Ln Elemente (%1) wurden nicht verschoben</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPropertiesPane</name>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Allocated</source>
        <translation>Belegt</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Eigentümer</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Berechtigungen</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Letzte Änderung</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Verweise</translation>
    </message>
    <message>
        <source>Own size</source>
        <translation>Eigene Größe</translation>
    </message>
</context>
<context>
    <name>varnelok::BytesText</name>
    <message>
        <source>%1 byte</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
</context>
<context>
    <name>varnelok::CoreTexts</name>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Archives</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Source code</source>
        <translation>Quelltext</translation>
    </message>
    <message>
        <source>Binaries</source>
        <translation>Binärdateien</translation>
    </message>
    <message>
        <source>Disk images</source>
        <translation>Datenträgerabbilder</translation>
    </message>
    <message>
        <source>Packages</source>
        <translation>Pakete</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>regular file</source>
        <translation>reguläre Datei</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>symbolic link</source>
        <translation>symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>character device</source>
        <translation>zeichenorientiertes Gerät</translation>
    </message>
    <message>
        <source>block device</source>
        <translation>blockorientiertes Gerät</translation>
    </message>
    <message>
        <source>named pipe</source>
        <translation>benannte Pipe</translation>
    </message>
    <message>
        <source>socket</source>
        <translation>Socket</translation>
    </message>
    <message>
        <source>special file</source>
        <translation>Spezialdatei</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>(symbolic link)</source>
        <translation>(symbolische Verknüpfung)</translation>
    </message>
    <message>
        <source>(special)</source>
        <translation>(Spezialdatei)</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>eine Datei</translation>
    </message>
    <message>
        <source>another folder</source>
        <translation>ein anderer Ordner</translation>
    </message>
    <message>
        <source>another file</source>
        <translation>eine andere Datei</translation>
    </message>
    <message>
        <source>a file of another size or time</source>
        <translation>eine Datei anderer Größe oder Zeit</translation>
    </message>
    <message>
        <source>an unclosed &apos;</source>
        <translation>ein nicht geschlossenes &apos;</translation>
    </message>
    <message>
        <source>an unclosed &quot;</source>
        <translation>ein nicht geschlossenes &quot;</translation>
    </message>
    <message>
        <source>the command is empty</source>
        <translation>einen leeren Befehl</translation>
    </message>
</context>
<context>
    <name>varnelok::Help</name>
    <message>
        <source>Shows where the space in a directory tree goes. DIRECTORY is every word after the
options, joined with single blanks: one directory, never several, so a path with
blanks needs no quotes (varnelok /media/My Disk). &quot;--&quot; ends the options. An option&apos;s
value follows its &quot;=&quot; or comes as the next word (--threads=8 or --threads 8).
A DIRECTORY ssh://[USER@]HOST[:PORT]/PATH is scanned on HOST over ssh, by the first
of varnelok, ncdu and gdu found there.
</source>
        <translation>Zeigt, wohin der Platz in einem Verzeichnisbaum geht. DIRECTORY sind alle Wörter nach
den Optionen, durch einzelne Leerzeichen verbunden: ein Verzeichnis, nie mehrere, daher
braucht ein Pfad mit Leerzeichen keine Anführungszeichen (varnelok /media/My Disk).
„--“ beendet die Optionen. Der Wert einer Option folgt ihrem „=“ oder kommt als nächstes
Wort (--threads=8 oder --threads 8).
Ein DIRECTORY ssh://[USER@]HOST[:PORT]/PATH wird auf HOST über ssh eingelesen, vom ersten
der Programme varnelok, ncdu und gdu, das dort zu finden ist.
</translation>
    </message>
    <message>
        <source>  --print      print the folder tree on standard output instead of opening a window
</source>
        <translation>  --print      den Ordnerbaum auf der Standardausgabe ausgeben, statt ein Fenster zu
               öffnen
</translation>
    </message>
    <message>
        <source>  --tui        browse the tree in the terminal, with ncdu&apos;s keys (also the plain
               command when no display answers and the terminal is at hand)
</source>
        <translation>  --tui        den Baum im Terminal durchsehen, mit den Tasten von ncdu (auch der bloße
               Befehl, wenn kein Display antwortet und ein Terminal zur Hand ist)
</translation>
    </message>
    <message>
        <source>  --largest=N  print the N largest files below the directory, with their paths
</source>
        <translation>  --largest=N  die N größten Dateien unterhalb des Verzeichnisses ausgeben, mit ihren
               Pfaden
</translation>
    </message>
    <message>
        <source>  --treemap=F  write the treemap of the directory to the PNG file F
</source>
        <translation>  --treemap=F  die Treemap des Verzeichnisses in die PNG-Datei F schreiben
</translation>
    </message>
    <message>
        <source>  --geometry=G the treemap&apos;s size, G is WIDTHxHEIGHT in pixels (default 1600x1000)
</source>
        <translation>  --geometry=G die Größe der Treemap, G ist BREITExHÖHE in Pixeln (Vorgabe 1600x1000)
</translation>
    </message>
    <message>
        <source>  --show=N     1 bytes, 2 bytes allocated, 3 percent, 4 32 KiB clusters,
               5 freed if deleted (default 1); or by name: bytes, allocated,
               percent, clusters, freed
</source>
        <translation>  --show=N     1 Bytes, 2 belegte Bytes, 3 Prozent, 4 Cluster zu 32 KiB,
               5 frei nach dem Löschen (Vorgabe 1); oder mit Namen: bytes, allocated,
               percent, clusters, freed
</translation>
    </message>
    <message>
        <source>  --sort=N     1 by name, 2 by size, largest first (default 1); or name, size
</source>
        <translation>  --sort=N     1 nach Name, 2 nach Größe, größte zuerst (Vorgabe 1); oder name, size
</translation>
    </message>
    <message>
        <source>  --format=F   text (default), or tsv: with --print, --largest, --stats, --duplicates
               and --history, one tab-separated row per line with exact numbers
</source>
        <translation>  --format=F   text (Vorgabe) oder tsv: bei --print, --largest, --stats, --duplicates
               und --history eine tabulatorgetrennte Zeile je Eintrag, mit genauen Zahlen
</translation>
    </message>
    <message>
        <source>  --depth=D    print folders down to depth D only (the root is depth 0)
</source>
        <translation>  --depth=D    Ordner nur bis zur Tiefe D ausgeben (die Wurzel hat die Tiefe 0)
</translation>
    </message>
    <message>
        <source>  --threads=N  walk with N threads (default: two per CPU, more while the file system
               keeps them waiting)
</source>
        <translation>  --threads=N  mit N Threads durchlaufen (Vorgabe: zwei je CPU, mehr, solange das
               Dateisystem sie warten lässt)
</translation>
    </message>
    <message>
        <source>  --timeout=S  give up a folder whose file system has not answered for S seconds
               (default 30; 0 waits for ever)
</source>
        <translation>  --timeout=S  einen Ordner aufgeben, dessen Dateisystem S Sekunden lang nicht
               geantwortet hat (Vorgabe 30; 0 wartet ewig)
</translation>
    </message>
    <message>
        <source>  --duplicates print the groups of identical files below the directory, each path on a
               line and a blank line after each group, most space to get back first
</source>
        <translation>  --duplicates die Gruppen gleicher Dateien unterhalb des Verzeichnisses ausgeben, jeden
               Pfad auf einer Zeile und nach jeder Gruppe eine Leerzeile, die mit dem
               meisten zurückzugewinnenden Platz zuerst
</translation>
    </message>
    <message>
        <source>  --min-size=B with --duplicates: compare files of at least B bytes only (default 1)
</source>
        <translation>  --min-size=B mit --duplicates: nur Dateien ab B Bytes vergleichen (Vorgabe 1)
</translation>
    </message>
    <message>
        <source>  --stats      print statistics of the files below the directory: LIST is a choice of
               types,sizes,ages,owners,groups (default all), each a table of files and
               bytes; disk (asked for by name) explains the used space of its disk
</source>
        <translation>  --stats      Statistiken der Dateien unterhalb des Verzeichnisses ausgeben: LIST ist
               eine Auswahl aus types,sizes,ages,owners,groups (Vorgabe alle), jede eine
               Tabelle von Dateien und Bytes; disk (nur ausdrücklich genannt) erklärt den
               belegten Platz seines Datenträgers
</translation>
    </message>
    <message>
        <source>Space that can be given back:
</source>
        <translation>Platz, der sich zurückgewinnen lässt:
</translation>
    </message>
    <message>
        <source>  --reclaimable  list the caches, logs, trash and build output below the directory
                 that rules recognise: category, size, path, state, note, command
</source>
        <translation>  --reclaimable  die Caches, Protokolle, Papierkörbe und Build-Ausgaben unterhalb des
                 Verzeichnisses auflisten, die Regeln erkennen: Kategorie, Größe, Pfad,
                 Zustand, Hinweis, Befehl
</translation>
    </message>
    <message>
        <source>  --rules=FILE   read the rules of FILE in place of the shipped ones; the user&apos;s
                 $XDG_CONFIG_HOME/varnelok/reclaimable.rules are read first
</source>
        <translation>  --rules=FILE   die Regeln aus FILE statt der mitgelieferten lesen; die des Benutzers,
                 $XDG_CONFIG_HOME/varnelok/reclaimable.rules, werden zuerst gelesen
</translation>
    </message>
    <message>
        <source>Saved scans, in ncdu&apos;s JSON export format:
</source>
        <translation>Gespeicherte Scans, im JSON-Exportformat von ncdu:
</translation>
    </message>
    <message>
        <source>  --export=FILE   scan and save every folder and file to FILE (- for standard output;
                  gzip-compressed when FILE ends in .gz)
</source>
        <translation>  --export=FILE   einlesen und jeden Ordner und jede Datei in FILE speichern (- für die
                  Standardausgabe; gzip-komprimiert, wenn FILE auf .gz endet)
</translation>
    </message>
    <message>
        <source>  --import=FILE   show a saved scan: ours, ncdu&apos;s or gdu&apos;s, also gzip-compressed
</source>
        <translation>  --import=FILE   einen gespeicherten Scan zeigen: unseren, einen von ncdu oder gdu,
                  auch gzip-komprimiert
</translation>
    </message>
    <message>
        <source>  --compare=FILE  scan, and show what grew since the saved scan
</source>
        <translation>  --compare=FILE  einlesen und zeigen, was seit dem gespeicherten Scan gewachsen ist
</translation>
    </message>
    <message>
        <source>History of a directory&apos;s scans, kept in $XDG_STATE_HOME/varnelok/history:
</source>
        <translation>Verlauf der Scans eines Verzeichnisses, abgelegt in $XDG_STATE_HOME/varnelok/history:
</translation>
    </message>
    <message>
        <source>  --record        scan, and add the scan to the directory&apos;s history
</source>
        <translation>  --record        einlesen und den Scan dem Verlauf des Verzeichnisses hinzufügen
</translation>
    </message>
    <message>
        <source>  --keep=K        what --record keeps of older scans: all, or tiers AGE:EVERY
                  (default 7d:all,1m:1d,3m:1w,2y:1m, or [History] Keep= of the settings)
</source>
        <translation>  --keep=K        was --record von älteren Scans behält: all oder Stufen AGE:EVERY
                  (Vorgabe 7d:all,1m:1d,3m:1w,2y:1m oder [History] Keep= aus den
                  Einstellungen)
</translation>
    </message>
    <message>
        <source>  --history       list the recorded scans: time, total in bytes, change
</source>
        <translation>  --history       die aufgezeichneten Scans auflisten: Zeit, Summe in Bytes, Änderung
</translation>
    </message>
    <message>
        <source>  --compare=history:WHEN  compare with the newest recorded scan at or before WHEN:
                  Nd, Nw, Nm, Ny (days, weeks, months, years ago) or YYYY-MM-DD
</source>
        <translation>  --compare=history:WHEN  mit dem neuesten Scan vergleichen, der bis WHEN aufgezeichnet
                  wurde: Nd, Nw, Nm, Ny (vor N Tagen, Wochen, Monaten, Jahren) oder
                  YYYY-MM-DD
</translation>
    </message>
    <message>
        <source>Scan options, in every mode that scans:
</source>
        <translation>Scan-Optionen, in jedem Modus, der einliest:
</translation>
    </message>
    <message>
        <source>  --hard-links=once      count a file with several names once (default: each)
</source>
        <translation>  --hard-links=once      eine Datei mit mehreren Namen einmal zählen (Vorgabe: bei jedem)
</translation>
    </message>
    <message>
        <source>  -x, --one-file-system  do not walk folders on other file systems
</source>
        <translation>  -x, --one-file-system  keine Ordner auf anderen Dateisystemen durchlaufen
</translation>
    </message>
    <message>
        <source>  --exclude=PATTERN      leave out entries whose name matches the shell pattern,
                         or whose path below the directory does when it has a /
</source>
        <translation>  --exclude=PATTERN      Einträge auslassen, deren Name auf das Shell-Muster passt, oder
                         deren Pfad unterhalb des Verzeichnisses, wenn es ein / enthält
</translation>
    </message>
    <message>
        <source>  --exclude-from=FILE    leave out the patterns of FILE, one per line
</source>
        <translation>  --exclude-from=FILE    die Muster aus FILE auslassen, eines je Zeile
</translation>
    </message>
    <message>
        <source>  -h, --help   show this text
</source>
        <translation>  -h, --help   diesen Text zeigen
</translation>
    </message>
    <message>
        <source>  -V, --version  show the version
</source>
        <translation>  -V, --version  die Version zeigen
</translation>
    </message>
</context>
<context>
    <name>varnelok::ScanErrors</name>
    <message>
        <source>Cannot measure the entries of &apos;%1&apos;: %2</source>
        <translation>Die Einträge von „%1“ können nicht gemessen werden: %2</translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Out of memory: the scan of %1 stopped before its end</source>
        <translation>Nicht genug Speicher: der Scan von %1 wurde vor seinem Ende abgebrochen</translation>
    </message>
</context>
<context>
    <name>varnelok::TCleanupOutput</name>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>Not run: %1 is not what the scan saw (%2 is there now)</source>
        <translation>Nicht ausgeführt: %1 ist nicht, was der Scan sah (dort ist jetzt %2)</translation>
    </message>
    <message>
        <source>Ended by signal %1</source>
        <translation>Durch Signal %1 beendet</translation>
    </message>
    <message>
        <source>Exit status %1</source>
        <translation>Exit-Status %1</translation>
    </message>
</context>
<context>
    <name>varnelok::TCleanups</name>
    <message>
        <source>&amp;Configure...</source>
        <translation>&amp;Einrichten ...</translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n Element</numerusform>
            <numerusform>%n Elemente</numerusform>
        </translation>
    </message>
    <message>
        <source>Run %1 on %2?</source>
        <translation>%1 auf %2 ausführen?</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>The command of %1 has %2</source>
        <translation>Der Befehl von %1 hat %2</translation>
    </message>
    <message>
        <source>&amp;Clean Up</source>
        <translation>&amp;Aufräumen</translation>
    </message>
    <message>
        <source>Open &amp;Terminal Here</source>
        <translation>&amp;Terminal hier öffnen</translation>
    </message>
    <message>
        <source>&amp;Make Clean</source>
        <translation>&amp;make clean ausführen</translation>
    </message>
    <message>
        <source>&amp;Git Garbage Collect</source>
        <translation>&amp;Git-Speicherbereinigung</translation>
    </message>
</context>
<context>
    <name>varnelok::TCleanupsDialog</name>
    <message>
        <source>Applies to &amp;folders</source>
        <translation>Gilt für &amp;Ordner</translation>
    </message>
    <message>
        <source>Applies to f&amp;iles</source>
        <translation>Gilt für &amp;Dateien</translation>
    </message>
    <message>
        <source>&amp;Asks first</source>
        <translation>&amp;Fragt vorher</translation>
    </message>
    <message>
        <source>&amp;Refreshes the folder afterwards</source>
        <translation>&amp;Aktualisiert danach den Ordner</translation>
    </message>
    <message>
        <source>Runs in a &amp;terminal</source>
        <translation>Läuft in einem &amp;Terminal</translation>
    </message>
    <message>
        <source>Cleanups</source>
        <translation>Aufräumaktionen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Command line:</source>
        <translation>&amp;Befehlszeile:</translation>
    </message>
    <message>
        <source>&amp;Runs in:</source>
        <translation>&amp;Läuft in:</translation>
    </message>
    <message>
        <source>Folder &amp;holds one of:</source>
        <translation>Ordner &amp;enthält eines von:</translation>
    </message>
    <message>
        <source>Split into words as a shell splits them, but never run by a shell. %p: the path, %n: the name, %d: the folder; each is one word, whatever it holds.</source>
        <translation>In Wörter zerlegt wie von einer Shell, aber nie von einer Shell ausgeführt. %p: der Pfad, %n: der Name, %d: der Ordner; jedes ist ein Wort, was immer es enthält.</translation>
    </message>
    <message>
        <source>Names separated by |, of which a folder must hold one; empty for any folder</source>
        <translation>Durch | getrennte Namen, von denen ein Ordner einen enthalten muss; leer für jeden Ordner</translation>
    </message>
    <message>
        <source>New Cleanup</source>
        <translation>Neue Aufräumaktion</translation>
    </message>
    <message>
        <source>no name</source>
        <translation>keinen Namen</translation>
    </message>
    <message>
        <source>no command</source>
        <translation>keinen Befehl</translation>
    </message>
    <message>
        <source>Cleanup %1 has %2</source>
        <translation>Aufräumaktion %1 hat %2</translation>
    </message>
</context>
<context>
    <name>varnelok::TDesktopLauncher</name>
    <message>
        <source>Cannot open &apos;%1&apos;: no file manager or program for it could be started</source>
        <translation>„%1“ kann nicht geöffnet werden: keine Dateiverwaltung und kein Programm dafür ließ sich starten</translation>
    </message>
</context>
<context>
    <name>varnelok::TDiskCommands</name>
    <message>
        <source>No folder is open</source>
        <translation>Kein Ordner ist geöffnet</translation>
    </message>
</context>
<context>
    <name>varnelok::TDuplicateFinder</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Looking for duplicate files below %1</source>
        <translation>Doppelte Dateien unterhalb von %1 werden gesucht</translation>
    </message>
    <message numerus="yes">
        <source>Move %Ln copy (%1) to the trash?</source>
        <translation>
            <numerusform>%Ln Kopie (%1) in den Papierkorb verschieben?</numerusform>
            <numerusform>%Ln Kopien (%1) in den Papierkorb verschieben?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Move %Ln copies (%1) to the trash?</source>
        <translation>
            <numerusform>%Ln Kopie (%1) in den Papierkorb verschieben?</numerusform>
            <numerusform>%Ln Kopien (%1) in den Papierkorb verschieben?</numerusform>
        </translation>
    </message>
    <message>
        <source>Each is first compared byte for byte with the file of its group that stays.</source>
        <translation>Jede wird zuerst Byte für Byte mit der Datei ihrer Gruppe verglichen, die bleibt.</translation>
    </message>
    <message>
        <source>Move to &amp;Trash</source>
        <translation>In den &amp;Papierkorb verschieben</translation>
    </message>
    <message>
        <source>Comparing copies before they go to the trash</source>
        <translation>Kopien werden vor dem Verschieben in den Papierkorb verglichen</translation>
    </message>
    <message>
        <source>its bytes differ from those of &apos;%1&apos;</source>
        <translation>ihre Bytes unterscheiden sich von denen von „%1“</translation>
    </message>
    <message>
        <source>it or &apos;%1&apos; changed or was replaced by another file since the search</source>
        <translation>sie oder „%1“ wurde seit der Suche geändert oder durch eine andere Datei ersetzt</translation>
    </message>
    <message>
        <source>it and &apos;%1&apos; are names of one file</source>
        <translation>sie und „%1“ sind Namen derselben Datei</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>A saved scan shows files as they were, and a search reads them as they are: use Update to scan the folder, then search it</source>
        <translation>Ein gespeicherter Scan zeigt die Dateien, wie sie waren, und eine Suche liest sie, wie sie sind: lesen Sie den Ordner mit „Update“ ein und durchsuchen Sie ihn dann</translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>One copy stays where it is:</source>
        <translation>Eine Kopie bleibt, wo sie ist:</translation>
    </message>
    <message numerus="yes">
        <source>%n copies stay where they are:</source>
        <translation>
            <numerusform>%n Kopie bleibt, wo sie ist:</numerusform>
            <numerusform>%n Kopien bleiben, wo sie sind:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnelok::TDuplicatesModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Kopien</translation>
    </message>
    <message>
        <source>To Get Back</source>
        <translation>Rückgewinnbar</translation>
    </message>
</context>
<context>
    <name>varnelok::TDuplicatesPane</name>
    <message>
        <source>Duplicates pane</source>
        <translation>Bereich Duplikate</translation>
    </message>
    <message>
        <source>Duplicate files</source>
        <translation>Doppelte Dateien</translation>
    </message>
    <message>
        <source>All but &amp;First</source>
        <translation>Alle außer der &amp;ersten</translation>
    </message>
    <message>
        <source>All but &amp;Newest</source>
        <translation>Alle außer der &amp;neuesten</translation>
    </message>
    <message>
        <source>All but &amp;Oldest</source>
        <translation>Alle außer der ä&amp;ltesten</translation>
    </message>
    <message>
        <source>Move Checked to &amp;Trash...</source>
        <translation>Markierte in den &amp;Papierkorb verschieben ...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Choose a group of identical files first</source>
        <translation>Wählen Sie zuerst eine Gruppe gleicher Dateien</translation>
    </message>
    <message>
        <source>No file is checked</source>
        <translation>Keine Datei ist markiert</translation>
    </message>
    <message>
        <source>Every file of a group is checked: leave one of &apos;%1&apos; and its copies unchecked</source>
        <translation>Jede Datei einer Gruppe ist markiert: lassen Sie „%1“ oder eine ihrer Kopien unmarkiert</translation>
    </message>
    <message numerus="yes">
        <source>%Ln groups of identical files</source>
        <translation>
            <numerusform>%Ln Gruppe gleicher Dateien</numerusform>
            <numerusform>%Ln Gruppen gleicher Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln Datei</numerusform>
            <numerusform>%Ln Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 in copies</source>
        <translation>%1 in Kopien</translation>
    </message>
    <message numerus="yes">
        <source>; %Ln left out:</source>
        <translation>
            <numerusform>; %Ln ausgelassen:</numerusform>
            <numerusform>; %Ln ausgelassen:</numerusform>
        </translation>
    </message>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
</context>
<context>
    <name>varnelok::TFileActions</name>
    <message numerus="yes">
        <source> in %Ln entry</source>
        <translation>
            <numerusform> in %Ln Eintrag</numerusform>
            <numerusform> in %Ln Einträgen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> in %Ln entries</source>
        <translation>
            <numerusform> in %Ln Eintrag</numerusform>
            <numerusform> in %Ln Einträgen</numerusform>
        </translation>
    </message>
    <message>
        <source>Move this to the trash?</source>
        <translation>Dies in den Papierkorb verschieben?</translation>
    </message>
    <message>
        <source>Move to &amp;Trash</source>
        <translation>In den &amp;Papierkorb verschieben</translation>
    </message>
    <message>
        <source>A saved scan shows its files as they were; use Update to see them as they are</source>
        <translation>Ein gespeicherter Scan zeigt seine Dateien, wie sie waren; mit „Update“ sehen Sie sie, wie sie sind</translation>
    </message>
    <message numerus="yes">
        <source>Move these %Ln items to the trash?</source>
        <translation>
            <numerusform>Dieses %Ln Element in den Papierkorb verschieben?</numerusform>
            <numerusform>Diese %Ln Elemente in den Papierkorb verschieben?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %Ln more</source>
        <translation>
            <numerusform>und %Ln weiteres</numerusform>
            <numerusform>und %Ln weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>The root and mount points of the selection stay where they are.</source>
        <translation>Die Wurzel und die Einhängepunkte der Auswahl bleiben, wo sie sind.</translation>
    </message>
    <message>
        <source>The root and mount points cannot go to the trash</source>
        <translation>Die Wurzel und Einhängepunkte können nicht in den Papierkorb</translation>
    </message>
    <message>
        <source>Moving to trash</source>
        <translation>In den Papierkorb verschieben</translation>
    </message>
    <message>
        <source>Cannot refresh &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht neu eingelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot refresh &apos;%1&apos;: %2, so it is taken out of the tree</source>
        <translation>„%1“ kann nicht neu eingelesen werden: %2; daher wird der Ordner aus dem Baum entfernt</translation>
    </message>
    <message>
        <source>not what the scan saw (%1 is there now), so nothing was moved to the trash</source>
        <translation>nicht, was der Scan sah (dort ist jetzt %1), daher wurde nichts in den Papierkorb verschoben</translation>
    </message>
    <message>
        <source>%1 is %2; &apos;%3&apos; was read again</source>
        <translation>%1 ist %2; „%3“ wurde neu eingelesen</translation>
    </message>
    <message numerus="yes">
        <source>%n item could not be moved to the trash:</source>
        <translation>
            <numerusform>%n Element konnte nicht in den Papierkorb verschoben werden:</numerusform>
            <numerusform>%n Elemente konnten nicht in den Papierkorb verschoben werden:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n items could not be moved to the trash:</source>
        <translation>
            <numerusform>%n Element konnte nicht in den Papierkorb verschoben werden:</numerusform>
            <numerusform>%n Elemente konnten nicht in den Papierkorb verschoben werden:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weiteres</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnelok::TFilesModel</name>
    <message>
        <source>Changed</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Entfernt</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>Zuletzt geändert</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Eigentümer</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Berechtigungen</translation>
    </message>
    <message>
        <source>Allocated</source>
        <translation>Belegt</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <source>Link Target</source>
        <translation>Verknüpfungsziel</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Symbolic link</source>
        <translation>Symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>, %1 names</source>
        <translation>, %1 Namen</translation>
    </message>
    <message>
        <source>, counted at another name</source>
        <translation>, bei einem anderen Namen gezählt</translation>
    </message>
    <message>
        <source>, excluded</source>
        <translation>, ausgeschlossen</translation>
    </message>
    <message>
        <source>, not readable</source>
        <translation>, nicht lesbar</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
</context>
<context>
    <name>varnelok::TFilesPane</name>
    <message>
        <source>Files pane</source>
        <translation>Bereich Dateien</translation>
    </message>
    <message>
        <source>Largest below</source>
        <translation>Größte darunter</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Im &amp;Ordner zeigen</translation>
    </message>
    <message>
        <source>Copy &amp;Path</source>
        <translation>Pfad &amp;kopieren</translation>
    </message>
    <message>
        <source>Move to &amp;Trash...</source>
        <translation>In den &amp;Papierkorb verschieben ...</translation>
    </message>
</context>
<context>
    <name>varnelok::TFindAction</name>
    <message>
        <source>Waiting for the scan</source>
        <translation>Warten auf den Scan</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suchen ...</translation>
    </message>
    <message>
        <source>Searching... %1 found</source>
        <translation>Suchen ... %1 gefunden</translation>
    </message>
    <message>
        <source>No match</source>
        <translation>Kein Treffer</translation>
    </message>
    <message numerus="yes">
        <source>%Ln match</source>
        <translation>
            <numerusform>%Ln Treffer</numerusform>
            <numerusform>%Ln Treffer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln matches</source>
        <translation>
            <numerusform>%Ln Treffer</numerusform>
            <numerusform>%Ln Treffer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln matches shown</source>
        <translation>
            <numerusform>%1 von %Ln Treffer angezeigt</numerusform>
            <numerusform>%1 von %Ln Treffern angezeigt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnelok::TFindBar</name>
    <message>
        <source>Find folders</source>
        <translation>Ordner suchen</translation>
    </message>
    <message>
        <source>Name, or a pattern such as *.log</source>
        <translation>Name oder ein Muster wie *.log</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <translation>Schließen (Esc)</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
</context>
<context>
    <name>varnelok::TFolderModel</name>
    <message>
        <source>Not finished: the scan stopped before its end</source>
        <translation>Nicht fertig: der Scan endete vorzeitig</translation>
    </message>
    <message>
        <source>Some entries cannot be measured: %1</source>
        <translation>Manche Einträge können nicht gemessen werden: %1</translation>
    </message>
    <message>
        <source>Cannot be read: %1</source>
        <translation>Nicht lesbar: %1</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Allocated</source>
        <translation>Belegt</translation>
    </message>
    <message>
        <source>Freed (at most)</source>
        <translation>Frei nach dem Löschen (höchstens)</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Last Change</source>
        <translation>Letzte Änderung</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Eigentümer</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Kopien</translation>
    </message>
    <message>
        <source>Freed</source>
        <translation>Frei nach dem Löschen</translation>
    </message>
    <message>
        <source>What deleting the folder would give back to the file system</source>
        <translation>Was das Löschen des Ordners dem Dateisystem zurückgäbe</translation>
    </message>
    <message>
        <source>The sizes of compressed extents need root: their lengths count (at most)</source>
        <translation>Die Größen komprimierter Bereiche brauchen Root-Rechte: ihre Längen zählen (höchstens)</translation>
    </message>
    <message>
        <source>%1 files could not be read and count their allocated size where all their names are inside</source>
        <translation>%1 Dateien konnten nicht gelesen werden und zählen mit ihrer belegten Größe dort, wo alle ihre Namen liegen</translation>
    </message>
    <message>
        <source>%1 files on file systems that give no extents count their allocated size</source>
        <translation>%1 Dateien auf Dateisystemen ohne Auskunft über Bereiche zählen mit ihrer belegten Größe</translation>
    </message>
    <message>
        <source>at least: %1 folder below could not be read</source>
        <translation>mindestens: %1 Ordner darunter konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>at least: %1 folders below could not be read</source>
        <translation>mindestens: %1 Ordner darunter konnten nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>varnelok::TFolderView</name>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>varnelok::THistoryActions</name>
    <message>
        <source>Select a directory first</source>
        <translation>Wählen Sie zuerst ein Verzeichnis</translation>
    </message>
    <message>
        <source>To record the history of %1 every night, add this line with &quot;crontab -e&quot;:</source>
        <translation>Um den Verlauf von %1 jede Nacht aufzuzeichnen, fügen Sie diese Zeile mit „crontab -e“ hinzu:</translation>
    </message>
    <message>
        <source>Cannot start the daily record of %1: %2</source>
        <translation>Die tägliche Aufzeichnung von %1 kann nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>Cannot stop the daily record of %1: %2</source>
        <translation>Die tägliche Aufzeichnung von %1 kann nicht beendet werden: %2</translation>
    </message>
    <message>
        <source>No scan of %1 is recorded; File &gt; Record History of This Folder records one every day</source>
        <translation>Von %1 ist kein Scan aufgezeichnet; File &gt; Verlauf dieses Ordners aufzeichnen zeichnet jeden Tag einen auf</translation>
    </message>
</context>
<context>
    <name>varnelok::THistoryDialog</name>
    <message>
        <source>History of %1</source>
        <translation>Verlauf von %1</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Since a &amp;Week Ago</source>
        <translation>Seit einer &amp;Woche</translation>
    </message>
    <message>
        <source>Since a &amp;Month Ago</source>
        <translation>Seit einem &amp;Monat</translation>
    </message>
    <message>
        <source>Since a &amp;Year Ago</source>
        <translation>Seit einem &amp;Jahr</translation>
    </message>
    <message>
        <source>No scan of %1 is recorded that long ago.</source>
        <translation>Von %1 ist kein so alter Scan aufgezeichnet.</translation>
    </message>
</context>
<context>
    <name>varnelok::TMainForm</name>
    <message>
        <source>the saved scan does not say why</source>
        <translation>der gespeicherte Scan nennt keinen Grund</translation>
    </message>
</context>
<context>
    <name>varnelok::TMainToolBar</name>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation>Sortieren nach</translation>
    </message>
</context>
<context>
    <name>varnelok::TNavigation</name>
    <message>
        <source>Expand to &amp;Level</source>
        <translation>Bis &amp;Ebene aufklappen</translation>
    </message>
</context>
<context>
    <name>varnelok::TPathBar</name>
    <message>
        <source>Folders above these</source>
        <translation>Übergeordnete Ordner</translation>
    </message>
</context>
<context>
    <name>varnelok::TPropertiesPane</name>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Properties pane</source>
        <translation>Bereich Eigenschaften</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>folder (gone)</source>
        <translation>Ordner (entfernt)</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>varnelok::TReclaimPane</name>
    <message>
        <source>Reclaimable Space</source>
        <translation>Freigebbarer Speicherplatz</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>&amp;Free This</source>
        <translation>Dies &amp;freigeben</translation>
    </message>
    <message>
        <source>The tree shown is a saved scan: its files are elsewhere, and nothing is freed here.</source>
        <translation>Der gezeigte Baum ist ein gespeicherter Scan: seine Dateien liegen anderswo, und hier wird nichts freigegeben.</translation>
    </message>
    <message>
        <source>The scan is still running.</source>
        <translation>Der Scan läuft noch.</translation>
    </message>
    <message>
        <source>Nothing is scanned yet.</source>
        <translation>Noch ist nichts eingelesen.</translation>
    </message>
    <message>
        <source>Nothing the rules know of was found.</source>
        <translation>Nichts gefunden, was die Regeln kennen.</translation>
    </message>
    <message numerus="yes">
        <source>%n matches.</source>
        <translation>
            <numerusform>%n Treffer.</numerusform>
            <numerusform>%n Treffer.</numerusform>
        </translation>
    </message>
    <message>
        <source>Only listed: %1</source>
        <translation>Nur aufgeführt: %1</translation>
    </message>
    <message>
        <source>Free %1 in %2?</source>
        <translation>%1 in %2 freigeben?</translation>
    </message>
    <message>
        <source>This runs: %1</source>
        <translation>Dies führt aus: %1</translation>
    </message>
    <message>
        <source>In use: the project changed in the last 30 days.</source>
        <translation>In Gebrauch: das Projekt wurde in den letzten 30 Tagen geändert.</translation>
    </message>
    <message>
        <source>The command needs root: it runs with pkexec, which asks for the password.</source>
        <translation>Der Befehl braucht Root-Rechte: er läuft mit pkexec, das nach dem Passwort fragt.</translation>
    </message>
    <message>
        <source>Run as &amp;Root</source>
        <translation>Als &amp;Root ausführen</translation>
    </message>
    <message>
        <source>&amp;Free</source>
        <translation>&amp;Freigeben</translation>
    </message>
    <message>
        <source>in use</source>
        <translation>in Gebrauch</translation>
    </message>
    <message>
        <source>unused</source>
        <translation>ungenutzt</translation>
    </message>
    <message>
        <source>as root: %1</source>
        <translation>als root: %1</translation>
    </message>
    <message>
        <source>move to the trash</source>
        <translation>in den Papierkorb verschieben</translation>
    </message>
    <message>
        <source>only listed</source>
        <translation>nur aufgelistet</translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n Treffer</numerusform>
            <numerusform>%n Treffer</numerusform>
        </translation>
    </message>
    <message>
        <source> Nothing is freed here.</source>
        <translation> Hier wird nichts freigegeben.</translation>
    </message>
</context>
<context>
    <name>varnelok::TReclaimTint</name>
    <message>
        <source>Reclaimable, %1: %2</source>
        <translation>Freigebbar, %1: %2</translation>
    </message>
    <message>
        <source> (in use: the project changed in the last 30 days)</source>
        <translation> (in Gebrauch: das Projekt wurde in den letzten 30 Tagen geändert)</translation>
    </message>
    <message>
        <source>Tinted by this machine&apos;s reclaimable rules: the files shown are elsewhere, and rules that read a marker file&apos;s contents match nothing here.</source>
        <translation>Nach den Regeln dieses Rechners für freigebbaren Speicherplatz eingefärbt: die gezeigten Dateien liegen anderswo, und Regeln, die den Inhalt einer Markierungsdatei lesen, treffen hier auf nichts.</translation>
    </message>
</context>
<context>
    <name>varnelok::TRemoteFolders</name>
    <message>
        <source>Select Remote Folder</source>
        <translation>Entfernten Ordner wählen</translation>
    </message>
    <message>
        <source>&amp;Address: ssh://[USER@]HOST[:PORT]/PATH</source>
        <translation>&amp;Adresse: ssh://[BENUTZER@]RECHNER[:PORT]/PFAD</translation>
    </message>
    <message>
        <source>The folders of %1 are on another machine</source>
        <translation>Die Ordner von %1 liegen auf einem anderen Rechner</translation>
    </message>
</context>
<context>
    <name>varnelok::TSavedScans</name>
    <message>
        <source>Reading Saved Scan ... </source>
        <translation>Gespeicherter Scan wird gelesen ... </translation>
    </message>
    <message>
        <source>There is no scan to save</source>
        <translation>Es gibt keinen Scan zum Speichern</translation>
    </message>
    <message>
        <source>Saving Scan ... </source>
        <translation>Scan wird gespeichert ... </translation>
    </message>
    <message>
        <source>Scan a directory or open a scan first</source>
        <translation>Lesen Sie zuerst ein Verzeichnis ein oder öffnen Sie einen Scan</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>This saved scan names its folder by a relative path, so where it lies on this computer is not known</source>
        <translation>Dieser gespeicherte Scan nennt seinen Ordner mit einem relativen Pfad, daher ist nicht bekannt, wo er auf diesem Rechner liegt</translation>
    </message>
</context>
<context>
    <name>varnelok::TScanOptionsDialog</name>
    <message>
        <source>Scan Options</source>
        <translation>Scan-Optionen</translation>
    </message>
    <message>
        <source>Count &amp;hard-linked files once</source>
        <translation>&amp;Hart verknüpfte Dateien nur einmal zählen</translation>
    </message>
    <message>
        <source>Stay on &amp;one file system</source>
        <translation>Auf &amp;einem Dateisystem bleiben</translation>
    </message>
    <message>
        <source>&amp;Exclude entries that match these shell patterns, one per line (a pattern with
&quot;/&quot; is matched against the path below the scanned folder):</source>
        <translation>Einträge &amp;ausschließen, die auf diese Shell-Muster passen, eines pro Zeile (ein Muster mit
„/“ wird mit dem Pfad unterhalb des eingelesenen Ordners verglichen):</translation>
    </message>
    <message>
        <source>Bad pattern &apos;%1&apos;: %2</source>
        <translation>Ungültiges Muster „%1“: %2</translation>
    </message>
</context>
<context>
    <name>varnelok::TScanRunner</name>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
</context>
<context>
    <name>varnelok::TStartPlaces</name>
    <message>
        <source>Recent &amp;Folders</source>
        <translation>&amp;Zuletzt geöffnete Ordner</translation>
    </message>
</context>
<context>
    <name>varnelok::TStartScreen</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Choose a folder with File &gt; Select Directory, or drop one here</source>
        <translation>Wählen Sie einen Ordner mit „File &gt; Select Directory“ oder legen Sie ihn hier ab</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 von %2 frei</translation>
    </message>
</context>
<context>
    <name>varnelok::TStatisticsModel</name>
    <message>
        <source>By year</source>
        <translation>Nach Jahr</translation>
    </message>
    <message>
        <source>Last 12 months</source>
        <translation>Letzte 12 Monate</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Eigentümer</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>(no extension)</source>
        <translation>(keine Endung)</translation>
    </message>
</context>
<context>
    <name>varnelok::TStatisticsPane</name>
    <message>
        <source>Statistics pane</source>
        <translation>Bereich Statistik</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>T&amp;ypes</source>
        <translation>&amp;Typen</translation>
    </message>
    <message>
        <source>Si&amp;zes</source>
        <translation>&amp;Größen</translation>
    </message>
    <message>
        <source>&amp;Ages</source>
        <translation>&amp;Alter</translation>
    </message>
    <message>
        <source>O&amp;wners</source>
        <translation>&amp;Eigentümer</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Datenträger</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Counting the files below %1...</source>
        <translation>Dateien unterhalb von %1 werden gezählt ...</translation>
    </message>
    <message>
        <source>Only for a folder of this machine&apos;s disks</source>
        <translation>Nur für einen Ordner auf den Datenträgern dieses Rechners</translation>
    </message>
    <message>
        <source>Used, as df counts it</source>
        <translation>Belegt, wie df es zählt</translation>
    </message>
    <message>
        <source>In the tree (scanned)</source>
        <translation>Im Baum (eingelesen)</translation>
    </message>
    <message>
        <source>In the tree (scanned; not the file system&apos;s root)</source>
        <translation>Im Baum (eingelesen; nicht die Wurzel des Dateisystems)</translation>
    </message>
    <message>
        <source>Deleted but still open</source>
        <translation>Gelöscht, aber noch geöffnet</translation>
    </message>
    <message>
        <source>Hidden under mount points</source>
        <translation>Unter Einhängepunkten verborgen</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Unreadable folders: %1</source>
        <translation>Nicht lesbare Ordner: %1</translation>
    </message>
    <message>
        <source>The file system&apos;s own</source>
        <translation>Vom Dateisystem selbst</translation>
    </message>
    <message>
        <source>The rest (the file system&apos;s own, and all outside the tree)</source>
        <translation>Der Rest (vom Dateisystem selbst und alles außerhalb des Baums)</translation>
    </message>
    <message>
        <source>Reserved (neither used nor available)</source>
        <translation>Reserviert (weder belegt noch verfügbar)</translation>
    </message>
    <message numerus="yes">
        <source>%1: %Ln file, %2</source>
        <translation>
            <numerusform>%1: %Ln Datei, %2</numerusform>
            <numerusform>%1: %Ln Dateien, %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %Ln files, %2</source>
        <translation>
            <numerusform>%1: %Ln Datei, %2</numerusform>
            <numerusform>%1: %Ln Dateien, %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder could not be read: its files are not counted</source>
        <translation>
            <numerusform>%Ln Ordner konnte nicht gelesen werden: seine Dateien sind nicht gezählt</numerusform>
            <numerusform>%Ln Ordner konnten nicht gelesen werden: ihre Dateien sind nicht gezählt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders could not be read: their files are not counted</source>
        <translation>
            <numerusform>%Ln Ordner konnte nicht gelesen werden: seine Dateien sind nicht gezählt</numerusform>
            <numerusform>%Ln Ordner konnten nicht gelesen werden: ihre Dateien sind nicht gezählt</numerusform>
        </translation>
    </message>
    <message>
        <source>Median %1, 90th percentile %2, 99th percentile %3</source>
        <translation>Median %1, 90. Perzentil %2, 99. Perzentil %3</translation>
    </message>
    <message>
        <source>&amp;Disk</source>
        <translation>&amp;Datenträger</translation>
    </message>
</context>
<context>
    <name>varnelok::TSystemdTimer</name>
    <message>
        <source>%1 is not installed</source>
        <translation>%1 ist nicht installiert</translation>
    </message>
    <message>
        <source>%1 did not answer</source>
        <translation>%1 hat nicht geantwortet</translation>
    </message>
    <message>
        <source>systemd-escape cannot name the timer of %1</source>
        <translation>systemd-escape kann den Timer von %1 nicht benennen</translation>
    </message>
    <message>
        <source>systemctl failed</source>
        <translation>systemctl ist fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>varnelok::TTreemapPane</name>
    <message>
        <source>Treemap pane</source>
        <translation>Bereich Treemap</translation>
    </message>
    <message>
        <source>File types</source>
        <translation>Dateitypen</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Anteil</translation>
    </message>
</context>
<context>
    <name>varnelok::TTreemapView</name>
    <message>
        <source>Treemap</source>
        <translation>Treemap</translation>
    </message>
    <message>
        <source>(entries too small to draw)</source>
        <translation>(Einträge, zu klein zum Zeichnen)</translation>
    </message>
</context>
<context>
    <name>varnelok::TUnreadableBar</name>
    <message>
        <source>Folders that could not be read</source>
        <translation>Ordner, die nicht gelesen werden konnten</translation>
    </message>
    <message>
        <source>&amp;List Them</source>
        <translation>&amp;Auflisten</translation>
    </message>
    <message>
        <source>%1 folder could not be read</source>
        <translation>%1 Ordner konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 folders could not be read</source>
        <translation>%1 Ordner konnten nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>varnelok::TWindowPanes</name>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Einlesen ...</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Treemap</source>
        <translation>Treemap</translation>
    </message>
    <message>
        <source>Looking through the files ... </source>
        <translation>Dateien werden durchgesehen ... </translation>
    </message>
    <message>
        <source>Duplicates</source>
        <translation>Duplikate</translation>
    </message>
</context>
</TS>
