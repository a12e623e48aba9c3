<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Desktop</name>
    <message>
        <source>Saved scans (*.json *.json.gz *.gz);;All files (*)</source>
        <translation>Analyses enregistrées (*.json *.json.gz *.gz);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Save Scan</source>
        <translation>Enregistrer l&apos;analyse</translation>
    </message>
</context>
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
        <translation>&amp;Vue</translation>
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
        <translation>&amp;Explorer</translation>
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
<context>
    <name>TFileActions</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Moving to trash: %1</source>
        <translation>Mise à la corbeille : %1</translation>
    </message>
    <message>
        <source>To trash: %1</source>
        <translation>À la corbeille : %1</translation>
    </message>
    <message numerus="yes">
        <source>Stopped: moved %Ln item (%1) to the trash</source>
        <translation>
            <numerusform>Arrêté : %Ln élément (%1) mis à la corbeille</numerusform>
            <numerusform>Arrêté : %Ln éléments (%1) mis à la corbeille</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped: moved %Ln items (%1) to the trash</source>
        <translation>
            <numerusform>Arrêté : %Ln élément (%1) mis à la corbeille</numerusform>
            <numerusform>Arrêté : %Ln éléments (%1) mis à la corbeille</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Moved %Ln item (%1) to the trash</source>
        <translation>
            <numerusform>%Ln élément (%1) mis à la corbeille</numerusform>
            <numerusform>%Ln éléments (%1) mis à la corbeille</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Moved %Ln items (%1) to the trash</source>
        <translation>
            <numerusform>%Ln élément (%1) mis à la corbeille</numerusform>
            <numerusform>%Ln éléments (%1) mis à la corbeille</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %Ln item (%1) was not moved</source>
        <translation>
            <numerusform> ; %Ln élément (%1) n&apos;a pas été déplacé</numerusform>
            <numerusform> ; %Ln éléments (%1) n&apos;ont pas été déplacés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %Ln items (%1) were not moved</source>
        <translation>
            <numerusform> ; %Ln élément (%1) n&apos;a pas été déplacé</numerusform>
            <numerusform> ; %Ln éléments (%1) n&apos;ont pas été déplacés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPropertiesPane</name>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Allocated</source>
        <translation>Alloué</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entrées</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Propriétaire</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Droits</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Dernière modification</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Liens</translation>
    </message>
    <message>
        <source>Own size</source>
        <translation>Taille propre</translation>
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
        <translation type="unfinished">dossier</translation>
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
        <translation type="unfinished">inconnu</translation>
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
        <translation>&amp;Arrêter</translation>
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
        <translation>&amp;Configurer...</translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n élément</numerusform>
            <numerusform>%n éléments</numerusform>
        </translation>
    </message>
    <message>
        <source>Run %1 on %2?</source>
        <translation>Exécuter %1 sur %2 ?</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Exécuter</translation>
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
        <translation>S&apos;applique aux &amp;dossiers</translation>
    </message>
    <message>
        <source>Applies to f&amp;iles</source>
        <translation>S&apos;applique aux &amp;fichiers</translation>
    </message>
    <message>
        <source>&amp;Asks first</source>
        <translation>&amp;Demande d&apos;abord</translation>
    </message>
    <message>
        <source>&amp;Refreshes the folder afterwards</source>
        <translation>&amp;Actualise le dossier ensuite</translation>
    </message>
    <message>
        <source>Runs in a &amp;terminal</source>
        <translation>S&apos;exécute dans un &amp;terminal</translation>
    </message>
    <message>
        <source>Cleanups</source>
        <translation>Nettoyages</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Monter</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>D&amp;escendre</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>&amp;Command line:</source>
        <translation>&amp;Ligne de commande :</translation>
    </message>
    <message>
        <source>&amp;Runs in:</source>
        <translation>S&apos;&amp;exécute dans :</translation>
    </message>
    <message>
        <source>Folder &amp;holds one of:</source>
        <translation>Le dossier &amp;contient l&apos;un de :</translation>
    </message>
    <message>
        <source>Split into words as a shell splits them, but never run by a shell. %p: the path, %n: the name, %d: the folder; each is one word, whatever it holds.</source>
        <translation>Découpée en mots comme le fait un shell, mais jamais exécutée par un shell. %p : le chemin, %n : le nom, %d : le dossier ; chacun est un seul mot, quoi qu&apos;il contienne.</translation>
    </message>
    <message>
        <source>Names separated by |, of which a folder must hold one; empty for any folder</source>
        <translation>Noms séparés par |, dont un dossier doit contenir l&apos;un ; vide pour tout dossier</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Looking for duplicate files below %1</source>
        <translation>Recherche des fichiers en double sous %1</translation>
    </message>
    <message numerus="yes">
        <source>Move %Ln copy (%1) to the trash?</source>
        <translation>
            <numerusform>Mettre %Ln copie (%1) à la corbeille ?</numerusform>
            <numerusform>Mettre %Ln copies (%1) à la corbeille ?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Move %Ln copies (%1) to the trash?</source>
        <translation>
            <numerusform>Mettre %Ln copie (%1) à la corbeille ?</numerusform>
            <numerusform>Mettre %Ln copies (%1) à la corbeille ?</numerusform>
        </translation>
    </message>
    <message>
        <source>Each is first compared byte for byte with the file of its group that stays.</source>
        <translation>Chacune est d&apos;abord comparée octet par octet au fichier de son groupe qui reste.</translation>
    </message>
    <message>
        <source>Move to &amp;Trash</source>
        <translation>Mettre à la &amp;corbeille</translation>
    </message>
    <message>
        <source>Comparing copies before they go to the trash</source>
        <translation>Comparaison des copies avant leur mise à la corbeille</translation>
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
        <translation type="unfinished">%1 sur %2</translation>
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
        <translation>Nom</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Copies</translation>
    </message>
    <message>
        <source>To Get Back</source>
        <translation>Récupérable</translation>
    </message>
</context>
<context>
    <name>varnelok::TDuplicatesPane</name>
    <message>
        <source>Duplicates pane</source>
        <translation>Panneau des doublons</translation>
    </message>
    <message>
        <source>Duplicate files</source>
        <translation>Fichiers en double</translation>
    </message>
    <message>
        <source>All but &amp;First</source>
        <translation>Tous sauf le &amp;premier</translation>
    </message>
    <message>
        <source>All but &amp;Newest</source>
        <translation>Tous sauf le plus &amp;récent</translation>
    </message>
    <message>
        <source>All but &amp;Oldest</source>
        <translation>Tous sauf le plus &amp;ancien</translation>
    </message>
    <message>
        <source>Move Checked to &amp;Trash...</source>
        <translation>Mettre les cochés à la &amp;corbeille...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Choose a group of identical files first</source>
        <translation>Choisissez d&apos;abord un groupe de fichiers identiques</translation>
    </message>
    <message>
        <source>No file is checked</source>
        <translation>Aucun fichier n&apos;est coché</translation>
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
            <numerusform> en %Ln entrée</numerusform>
            <numerusform> en %Ln entrées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> in %Ln entries</source>
        <translation>
            <numerusform> en %Ln entrée</numerusform>
            <numerusform> en %Ln entrées</numerusform>
        </translation>
    </message>
    <message>
        <source>Move this to the trash?</source>
        <translation>Mettre ceci à la corbeille ?</translation>
    </message>
    <message>
        <source>Move to &amp;Trash</source>
        <translation>Mettre à la &amp;corbeille</translation>
    </message>
    <message>
        <source>A saved scan shows its files as they were; use Update to see them as they are</source>
        <translation>Une analyse enregistrée montre ses fichiers tels qu&apos;ils étaient ; utilisez « Update » pour les voir tels qu&apos;ils sont</translation>
    </message>
    <message numerus="yes">
        <source>Move these %Ln items to the trash?</source>
        <translation>
            <numerusform>Mettre cet élément à la corbeille ?</numerusform>
            <numerusform>Mettre ces %Ln éléments à la corbeille ?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %Ln more</source>
        <translation>
            <numerusform>et %Ln autre</numerusform>
            <numerusform>et %Ln autres</numerusform>
        </translation>
    </message>
    <message>
        <source>The root and mount points of the selection stay where they are.</source>
        <translation>La racine et les points de montage de la sélection restent où ils sont.</translation>
    </message>
    <message>
        <source>The root and mount points cannot go to the trash</source>
        <translation>La racine et les points de montage ne peuvent pas aller à la corbeille</translation>
    </message>
    <message>
        <source>Moving to trash</source>
        <translation>Mise à la corbeille</translation>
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
        <translation>Modifié</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Disparu</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>Dernière modification</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Propriétaire</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Droits</translation>
    </message>
    <message>
        <source>Allocated</source>
        <translation>Alloué</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Noms</translation>
    </message>
    <message>
        <source>Link Target</source>
        <translation>Cible du lien</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entrées</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished">Dossier</translation>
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
        <translation>Panneau des fichiers</translation>
    </message>
    <message>
        <source>Largest below</source>
        <translation>Les plus gros en dessous</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Afficher dans le &amp;dossier</translation>
    </message>
    <message>
        <source>Copy &amp;Path</source>
        <translation>&amp;Copier le chemin</translation>
    </message>
    <message>
        <source>Move to &amp;Trash...</source>
        <translation>Mettre à la cor&amp;beille...</translation>
    </message>
</context>
<context>
    <name>varnelok::TFindAction</name>
    <message>
        <source>Waiting for the scan</source>
        <translation>En attente de l&apos;analyse</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Recherche...</translation>
    </message>
    <message>
        <source>Searching... %1 found</source>
        <translation>Recherche... %1 trouvés</translation>
    </message>
    <message>
        <source>No match</source>
        <translation>Aucun résultat</translation>
    </message>
    <message numerus="yes">
        <source>%Ln match</source>
        <translation>
            <numerusform>%Ln résultat</numerusform>
            <numerusform>%Ln résultats</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln matches</source>
        <translation>
            <numerusform>%Ln résultat</numerusform>
            <numerusform>%Ln résultats</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln matches shown</source>
        <translation>
            <numerusform>%1 sur %Ln résultat affichés</numerusform>
            <numerusform>%1 sur %Ln résultats affichés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnelok::TFindBar</name>
    <message>
        <source>Find folders</source>
        <translation>Rechercher des dossiers</translation>
    </message>
    <message>
        <source>Name, or a pattern such as *.log</source>
        <translation>Nom, ou un motif comme *.log</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <translation>Fermer (Échap)</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Rechercher :</translation>
    </message>
</context>
<context>
    <name>varnelok::TFolderModel</name>
    <message>
        <source>Not finished: the scan stopped before its end</source>
        <translation>Inachevé : l&apos;analyse s&apos;est arrêtée avant la fin</translation>
    </message>
    <message>
        <source>Some entries cannot be measured: %1</source>
        <translation>Certaines entrées ne peuvent pas être mesurées : %1</translation>
    </message>
    <message>
        <source>Cannot be read: %1</source>
        <translation>Illisible : %1</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Allocated</source>
        <translation>Alloué</translation>
    </message>
    <message>
        <source>Freed (at most)</source>
        <translation>Libéré (au plus)</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entrées</translation>
    </message>
    <message>
        <source>Last Change</source>
        <translation>Dernière modification</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Propriétaire</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Copies</translation>
    </message>
    <message>
        <source>Freed</source>
        <translation>Libéré</translation>
    </message>
    <message>
        <source>What deleting the folder would give back to the file system</source>
        <translation>Ce que la suppression du dossier rendrait au système de fichiers</translation>
    </message>
    <message>
        <source>The sizes of compressed extents need root: their lengths count (at most)</source>
        <translation>Les tailles des extents compressés nécessitent root : leurs longueurs comptent (au plus)</translation>
    </message>
    <message>
        <source>%1 files could not be read and count their allocated size where all their names are inside</source>
        <translation>%1 fichiers n&apos;ont pas pu être lus et comptent leur taille allouée là où se trouvent tous leurs noms</translation>
    </message>
    <message>
        <source>%1 files on file systems that give no extents count their allocated size</source>
        <translation>%1 fichiers sur des systèmes de fichiers qui ne donnent pas d&apos;extents comptent leur taille allouée</translation>
    </message>
    <message>
        <source>at least: %1 folder below could not be read</source>
        <translation>au moins : %1 dossier en dessous n’a pas pu être lu</translation>
    </message>
    <message>
        <source>at least: %1 folders below could not be read</source>
        <translation>au moins : %1 dossiers en dessous n’ont pas pu être lus</translation>
    </message>
</context>
<context>
    <name>varnelok::THistoryActions</name>
    <message>
        <source>Select a directory first</source>
        <translation>Choisissez d&apos;abord un répertoire</translation>
    </message>
    <message>
        <source>To record the history of %1 every night, add this line with &quot;crontab -e&quot;:</source>
        <translation>Pour enregistrer l&apos;historique de %1 chaque nuit, ajoutez cette ligne avec « crontab -e » :</translation>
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
        <translation>Historique de %1</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Variation</translation>
    </message>
    <message>
        <source>Since a &amp;Week Ago</source>
        <translation>Depuis une &amp;semaine</translation>
    </message>
    <message>
        <source>Since a &amp;Month Ago</source>
        <translation>Depuis un &amp;mois</translation>
    </message>
    <message>
        <source>Since a &amp;Year Ago</source>
        <translation>Depuis un &amp;an</translation>
    </message>
    <message>
        <source>No scan of %1 is recorded that long ago.</source>
        <translation>Aucune analyse de %1 n&apos;est enregistrée d&apos;il y a si longtemps.</translation>
    </message>
</context>
<context>
    <name>varnelok::TMainToolBar</name>
    <message>
        <source>Toolbar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation>Trier par</translation>
    </message>
</context>
<context>
    <name>varnelok::TNavigation</name>
    <message>
        <source>Expand to &amp;Level</source>
        <translation>Déplier jusqu&apos;au &amp;niveau</translation>
    </message>
</context>
<context>
    <name>varnelok::TPathBar</name>
    <message>
        <source>Folders above these</source>
        <translation>Dossiers au-dessus</translation>
    </message>
</context>
<context>
    <name>varnelok::TPropertiesPane</name>
    <message>
        <source>unknown</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>Properties pane</source>
        <translation>Panneau des propriétés</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1 :</translation>
    </message>
    <message>
        <source>folder (gone)</source>
        <translation>dossier (disparu)</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>dossier</translation>
    </message>
</context>
<context>
    <name>varnelok::TReclaimPane</name>
    <message>
        <source>Reclaimable Space</source>
        <translation>Espace récupérable</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>&amp;Free This</source>
        <translation>&amp;Libérer ceci</translation>
    </message>
    <message>
        <source>The tree shown is a saved scan: its files are elsewhere, and nothing is freed here.</source>
        <translation>L&apos;arbre affiché est une analyse enregistrée : ses fichiers sont ailleurs, et rien n&apos;est libéré ici.</translation>
    </message>
    <message>
        <source>The scan is still running.</source>
        <translation>L&apos;analyse est encore en cours.</translation>
    </message>
    <message>
        <source>Nothing is scanned yet.</source>
        <translation>Rien n&apos;est encore analysé.</translation>
    </message>
    <message>
        <source>Nothing the rules know of was found.</source>
        <translation>Rien de ce que connaissent les règles n&apos;a été trouvé.</translation>
    </message>
    <message numerus="yes">
        <source>%n matches.</source>
        <translation>
            <numerusform>%n correspondance.</numerusform>
            <numerusform>%n correspondances.</numerusform>
        </translation>
    </message>
    <message>
        <source>Only listed: %1</source>
        <translation>Seulement listé : %1</translation>
    </message>
    <message>
        <source>Free %1 in %2?</source>
        <translation>Libérer %1 dans %2 ?</translation>
    </message>
    <message>
        <source>This runs: %1</source>
        <translation>Ceci exécute : %1</translation>
    </message>
    <message>
        <source>In use: the project changed in the last 30 days.</source>
        <translation>En cours d&apos;utilisation : le projet a changé ces 30 derniers jours.</translation>
    </message>
    <message>
        <source>The command needs root: it runs with pkexec, which asks for the password.</source>
        <translation>La commande nécessite root : elle s&apos;exécute avec pkexec, qui demande le mot de passe.</translation>
    </message>
    <message>
        <source>Run as &amp;Root</source>
        <translation>Exécuter en tant que &amp;root</translation>
    </message>
    <message>
        <source>&amp;Free</source>
        <translation>&amp;Libérer</translation>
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
        <translation>Récupérable, %1 : %2</translation>
    </message>
    <message>
        <source> (in use: the project changed in the last 30 days)</source>
        <translation> (en cours d&apos;utilisation : le projet a changé ces 30 derniers jours)</translation>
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
        <translation>Choisir un dossier distant</translation>
    </message>
    <message>
        <source>&amp;Address: ssh://[USER@]HOST[:PORT]/PATH</source>
        <translation>&amp;Adresse : ssh://[UTILISATEUR@]HÔTE[:PORT]/CHEMIN</translation>
    </message>
    <message>
        <source>The folders of %1 are on another machine</source>
        <translation>Les dossiers de %1 sont sur une autre machine</translation>
    </message>
</context>
<context>
    <name>varnelok::TSavedScans</name>
    <message>
        <source>Reading Saved Scan ... </source>
        <translation>Lecture de l&apos;analyse enregistrée ... </translation>
    </message>
    <message>
        <source>There is no scan to save</source>
        <translation>Il n&apos;y a pas d&apos;analyse à enregistrer</translation>
    </message>
    <message>
        <source>Saving Scan ... </source>
        <translation>Enregistrement de l&apos;analyse ... </translation>
    </message>
    <message>
        <source>Scan a directory or open a scan first</source>
        <translation>Analysez d&apos;abord un répertoire ou ouvrez une analyse</translation>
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
        <translation>Options d&apos;analyse</translation>
    </message>
    <message>
        <source>Count &amp;hard-linked files once</source>
        <translation>Compter une seule fois les fichiers à liens &amp;physiques</translation>
    </message>
    <message>
        <source>Stay on &amp;one file system</source>
        <translation>Rester sur un &amp;seul système de fichiers</translation>
    </message>
    <message>
        <source>&amp;Exclude entries that match these shell patterns, one per line (a pattern with
&quot;/&quot; is matched against the path below the scanned folder):</source>
        <translation>&amp;Exclure les entrées qui correspondent à ces motifs du shell, un par ligne (un motif avec
« / » est comparé au chemin sous le dossier analysé) :</translation>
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
        <translation>Arrêter</translation>
    </message>
</context>
<context>
    <name>varnelok::TStartPlaces</name>
    <message>
        <source>Recent &amp;Folders</source>
        <translation>Dossiers &amp;récents</translation>
    </message>
</context>
<context>
    <name>varnelok::TStartScreen</name>
    <message>
        <source>Start</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Choose a folder with File &gt; Select Directory, or drop one here</source>
        <translation>Choisissez un dossier avec « File &gt; Select Directory », ou déposez-en un ici</translation>
    </message>
</context>
<context>
    <name>varnelok::TStatisticsModel</name>
    <message>
        <source>By year</source>
        <translation>Par année</translation>
    </message>
    <message>
        <source>Last 12 months</source>
        <translation>12 derniers mois</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Utilisateurs</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modification</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Propriétaire</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Octets</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished">inconnu</translation>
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
        <translation>Panneau des statistiques</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>T&amp;ypes</source>
        <translation>T&amp;ypes</translation>
    </message>
    <message>
        <source>Si&amp;zes</source>
        <translation>&amp;Tailles</translation>
    </message>
    <message>
        <source>&amp;Ages</source>
        <translation>Â&amp;ges</translation>
    </message>
    <message>
        <source>O&amp;wners</source>
        <translation>&amp;Propriétaires</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Disque</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Octets</translation>
    </message>
    <message>
        <source>Counting the files below %1...</source>
        <translation>Décompte des fichiers sous %1...</translation>
    </message>
    <message>
        <source>Only for a folder of this machine&apos;s disks</source>
        <translation>Seulement pour un dossier des disques de cette machine</translation>
    </message>
    <message>
        <source>Used, as df counts it</source>
        <translation>Utilisé, selon df</translation>
    </message>
    <message>
        <source>In the tree (scanned)</source>
        <translation>Dans l&apos;arbre (analysé)</translation>
    </message>
    <message>
        <source>In the tree (scanned; not the file system&apos;s root)</source>
        <translation>Dans l&apos;arbre (analysé ; pas la racine du système de fichiers)</translation>
    </message>
    <message>
        <source>Deleted but still open</source>
        <translation>Supprimé mais encore ouvert</translation>
    </message>
    <message>
        <source>Hidden under mount points</source>
        <translation>Caché sous des points de montage</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>Unreadable folders: %1</source>
        <translation>Dossiers illisibles : %1</translation>
    </message>
    <message>
        <source>The file system&apos;s own</source>
        <translation>Propre au système de fichiers</translation>
    </message>
    <message>
        <source>The rest (the file system&apos;s own, and all outside the tree)</source>
        <translation>Le reste (propre au système de fichiers, et tout ce qui est hors de l&apos;arbre)</translation>
    </message>
    <message>
        <source>Reserved (neither used nor available)</source>
        <translation>Réservé (ni utilisé ni disponible)</translation>
    </message>
    <message numerus="yes">
        <source>%1: %Ln file, %2</source>
        <translation>
            <numerusform>%1 : %Ln fichier, %2</numerusform>
            <numerusform>%1 : %Ln fichiers, %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %Ln files, %2</source>
        <translation>
            <numerusform>%1 : %Ln fichier, %2</numerusform>
            <numerusform>%1 : %Ln fichiers, %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder could not be read: its files are not counted</source>
        <translation>
            <numerusform>%Ln dossier n&apos;a pas pu être lu : ses fichiers ne sont pas comptés</numerusform>
            <numerusform>%Ln dossiers n&apos;ont pas pu être lus : leurs fichiers ne sont pas comptés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders could not be read: their files are not counted</source>
        <translation>
            <numerusform>%Ln dossier n&apos;a pas pu être lu : ses fichiers ne sont pas comptés</numerusform>
            <numerusform>%Ln dossiers n&apos;ont pas pu être lus : leurs fichiers ne sont pas comptés</numerusform>
        </translation>
    </message>
    <message>
        <source>Median %1, 90th percentile %2, 99th percentile %3</source>
        <translation>Médiane %1, 90e centile %2, 99e centile %3</translation>
    </message>
</context>
<context>
    <name>varnelok::TTreemapPane</name>
    <message>
        <source>Treemap pane</source>
        <translation>Panneau de la treemap</translation>
    </message>
    <message>
        <source>File types</source>
        <translation>Types de fichiers</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Part</translation>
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
        <translation>Dossiers qui n&apos;ont pas pu être lus</translation>
    </message>
    <message>
        <source>&amp;List Them</source>
        <translation>&amp;Les lister</translation>
    </message>
    <message>
        <source>%1 folder could not be read</source>
        <translation>%1 dossier n’a pas pu être lu</translation>
    </message>
    <message>
        <source>%1 folders could not be read</source>
        <translation>%1 dossiers n’ont pas pu être lus</translation>
    </message>
</context>
<context>
    <name>varnelok::TWindowPanes</name>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Analyse...</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>Treemap</source>
        <translation>Treemap</translation>
    </message>
    <message>
        <source>Looking through the files ... </source>
        <translation>Examen des fichiers ... </translation>
    </message>
    <message>
        <source>Duplicates</source>
        <translation>Doublons</translation>
    </message>
</context>
</TS>
