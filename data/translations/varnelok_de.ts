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
    <name>varnelok::CoreTexts</name>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binaries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>folder</source>
        <translation type="unfinished">Ordner</translation>
    </message>
    <message>
        <source>symbolic link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>character device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>block device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>named pipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>special file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished">unbekannt</translation>
    </message>
    <message>
        <source>(symbolic link)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(special)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a file of another size or time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an unclosed &apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an unclosed &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the command is empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>varnelok::ScanErrors</name>
    <message>
        <source>Cannot measure the entries of &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of memory: the scan of %1 stopped before its end</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ended by signal %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit status %1</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleanup %1 has %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>varnelok::TDesktopLauncher</name>
    <message>
        <source>Cannot open &apos;%1&apos;: no file manager or program for it could be started</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>varnelok::TDiskCommands</name>
    <message>
        <source>No folder is open</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it or &apos;%1&apos; changed or was replaced by another file since the search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it and &apos;%1&apos; are names of one file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished">%1 von %2</translation>
    </message>
    <message>
        <source>A saved scan shows files as they were, and a search reads them as they are: use Update to scan the folder, then search it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One copy stays where it is:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n copies stay where they are:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot refresh &apos;%1&apos;: %2, so it is taken out of the tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not what the scan saw (%1 is there now), so nothing was moved to the trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2; &apos;%3&apos; was read again</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n item could not be moved to the trash:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n items could not be moved to the trash:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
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
        <translation type="unfinished">Ordner</translation>
    </message>
    <message>
        <source>Symbolic link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, counted at another name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, excluded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, not readable</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot stop the daily record of %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No scan of %1 is recorded; File &gt; Record History of This Folder records one every day</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>as root: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move to the trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only listed</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This saved scan names its folder by a relative path, so where it lies on this computer is not known</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished">unbekannt</translation>
    </message>
    <message>
        <source>(no extension)</source>
        <translation type="unfinished"></translation>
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
