<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>MainMenus</name>
    <message>
        <source>Sa&amp;ve Scan...</source>
        <translation>Enre&amp;gistrer l&apos;analyse...</translation>
    </message>
    <message>
        <source>&amp;Open Scan...</source>
        <translation>&amp;Ouvrir une analyse...</translation>
    </message>
    <message>
        <source>&amp;Compare with Saved Scan...</source>
        <translation>&amp;Comparer avec une analyse enregistrée...</translation>
    </message>
    <message>
        <source>Scan O&amp;ptions...</source>
        <translation>O&amp;ptions d&apos;analyse...</translation>
    </message>
    <message>
        <source>Record H&amp;istory of This Folder</source>
        <translation>En&amp;registrer l&apos;historique de ce dossier</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historique...</translation>
    </message>
    <message>
        <source>Select &amp;Remote Folder...</source>
        <translation>Choisir un dossier distan&amp;t...</translation>
    </message>
    <message>
        <source>S&amp;top Scan</source>
        <translation>&amp;Arrêter l&apos;analyse</translation>
    </message>
    <message>
        <source>&amp;Freed If Deleted</source>
        <translation>&amp;Libéré si supprimé</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Files</source>
        <translation>&amp;Fichiers</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;Détails</translation>
    </message>
    <message>
        <source>&amp;Treemap</source>
        <translation>&amp;Treemap</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>P&amp;ropriétés</translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation>&amp;Statistiques</translation>
    </message>
    <message>
        <source>F&amp;reed Column</source>
        <translation>Colonne « Lib&amp;éré si supprimé »</translation>
    </message>
    <message>
        <source>P&amp;ath Bar</source>
        <translation>&amp;Barre d&apos;emplacement</translation>
    </message>
    <message>
        <source>&amp;Collapse All</source>
        <translation>Tout repl&amp;ier</translation>
    </message>
    <message>
        <source>T&amp;oolbar</source>
        <translation>Barre d&apos;&amp;outils</translation>
    </message>
    <message>
        <source>Tint Recla&amp;imable Space</source>
        <translation>Teinter l&apos;espa&amp;ce récupérable</translation>
    </message>
    <message>
        <source>&amp;Discover</source>
        <translation>&amp;Découvrir</translation>
    </message>
    <message>
        <source>&amp;Largest Files</source>
        <translation>Fichiers les plus &amp;gros</translation>
    </message>
    <message>
        <source>&amp;Newest Files</source>
        <translation>Fichiers les plus &amp;récents</translation>
    </message>
    <message>
        <source>&amp;Oldest Files</source>
        <translation>Fichiers les plus &amp;anciens</translation>
    </message>
    <message>
        <source>Files &amp;with Several Names</source>
        <translation>Fichiers à &amp;plusieurs noms</translation>
    </message>
    <message>
        <source>&amp;Broken Symbolic Links</source>
        <translation>&amp;Liens symboliques cassés</translation>
    </message>
    <message>
        <source>&amp;Sparse Files</source>
        <translation>Fichiers &amp;creux</translation>
    </message>
    <message>
        <source>Folders with &amp;Most Entries</source>
        <translation>&amp;Dossiers ayant le plus d&apos;entrées</translation>
    </message>
    <message>
        <source>&amp;Duplicate Files</source>
        <translation>Fichiers en d&amp;ouble</translation>
    </message>
    <message>
        <source>&amp;Reclaimable Space</source>
        <translation>&amp;Espace récupérable</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>Rec&amp;hercher...</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>A&amp;ller à</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>Pré&amp;cédent</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>Dossier &amp;parent</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Actualiser</translation>
    </message>
    <message>
        <source>Copy &amp;Path</source>
        <translation>&amp;Copier le chemin</translation>
    </message>
    <message>
        <source>Move to &amp;Trash...</source>
        <translation>Mettre à la cor&amp;beille...</translation>
    </message>
    <message>
        <source>Show in Tree&amp;map</source>
        <translation>Afficher dans la &amp;treemap</translation>
    </message>
</context>
</TS>
