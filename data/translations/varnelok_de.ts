<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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
</TS>
