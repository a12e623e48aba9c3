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
    <name>varnelok::BytesText</name>
    <message>
        <source>%1 byte</source>
        <translation>%1 octet</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
</context>
<context>
    <name>varnelok::CoreTexts</name>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Archives</source>
        <translation>Archives</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Source code</source>
        <translation>Code source</translation>
    </message>
    <message>
        <source>Binaries</source>
        <translation>Binaires</translation>
    </message>
    <message>
        <source>Disk images</source>
        <translation>Images disque</translation>
    </message>
    <message>
        <source>Packages</source>
        <translation>Paquets</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>regular file</source>
        <translation>fichier ordinaire</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>dossier</translation>
    </message>
    <message>
        <source>symbolic link</source>
        <translation>lien symbolique</translation>
    </message>
    <message>
        <source>character device</source>
        <translation>périphérique en mode caractère</translation>
    </message>
    <message>
        <source>block device</source>
        <translation>périphérique en mode bloc</translation>
    </message>
    <message>
        <source>named pipe</source>
        <translation>tube nommé</translation>
    </message>
    <message>
        <source>socket</source>
        <translation>socket</translation>
    </message>
    <message>
        <source>special file</source>
        <translation>fichier spécial</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>(symbolic link)</source>
        <translation>(lien symbolique)</translation>
    </message>
    <message>
        <source>(special)</source>
        <translation>(fichier spécial)</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>un fichier</translation>
    </message>
    <message>
        <source>another folder</source>
        <translation>un autre dossier</translation>
    </message>
    <message>
        <source>another file</source>
        <translation>un autre fichier</translation>
    </message>
    <message>
        <source>a file of another size or time</source>
        <translation>un fichier d’une autre taille ou date</translation>
    </message>
    <message>
        <source>an unclosed &apos;</source>
        <translation>une &apos; non fermée</translation>
    </message>
    <message>
        <source>an unclosed &quot;</source>
        <translation>un &quot; non fermé</translation>
    </message>
    <message>
        <source>the command is empty</source>
        <translation>une commande vide</translation>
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
        <translation>Montre où va l’espace d’une arborescence de répertoires. DIRECTORY est l’ensemble des
mots qui suivent les options, joints par des espaces simples : un seul répertoire, jamais
plusieurs, si bien qu’un chemin avec des espaces se passe de guillemets
(varnelok /media/My Disk). « -- » termine les options. La valeur d’une option suit son
« = » ou vient comme mot suivant (--threads=8 ou --threads 8).
Un DIRECTORY ssh://[USER@]HOST[:PORT]/PATH est analysé sur HOST par ssh, par le premier
de varnelok, ncdu et gdu qui s’y trouve.
</translation>
    </message>
    <message>
        <source>  --print      print the folder tree on standard output instead of opening a window
</source>
        <translation>  --print      afficher l’arborescence des dossiers sur la sortie standard au lieu
               d’ouvrir une fenêtre
</translation>
    </message>
    <message>
        <source>  --tui        browse the tree in the terminal, with ncdu&apos;s keys (also the plain
               command when no display answers and the terminal is at hand)
</source>
        <translation>  --tui        parcourir l’arbre dans le terminal, avec les touches de ncdu (c’est aussi
               la commande seule quand aucun affichage ne répond et qu’un terminal est là)
</translation>
    </message>
    <message>
        <source>  --largest=N  print the N largest files below the directory, with their paths
</source>
        <translation>  --largest=N  afficher les N plus gros fichiers sous le répertoire, avec leurs chemins
</translation>
    </message>
    <message>
        <source>  --treemap=F  write the treemap of the directory to the PNG file F
</source>
        <translation>  --treemap=F  écrire la treemap du répertoire dans le fichier PNG F
</translation>
    </message>
    <message>
        <source>  --geometry=G the treemap&apos;s size, G is WIDTHxHEIGHT in pixels (default 1600x1000)
</source>
        <translation>  --geometry=G la taille de la treemap, G vaut LARGEURxHAUTEUR en pixels (par défaut
               1600x1000)
</translation>
    </message>
    <message>
        <source>  --show=N     1 bytes, 2 bytes allocated, 3 percent, 4 32 KiB clusters,
               5 freed if deleted (default 1); or by name: bytes, allocated,
               percent, clusters, freed
</source>
        <translation>  --show=N     1 octets, 2 octets alloués, 3 pourcentage, 4 clusters de 32 Kio,
               5 libéré si supprimé (par défaut 1) ; ou par nom : bytes, allocated,
               percent, clusters, freed
</translation>
    </message>
    <message>
        <source>  --sort=N     1 by name, 2 by size, largest first (default 1); or name, size
</source>
        <translation>  --sort=N     1 par nom, 2 par taille, le plus gros d’abord (par défaut 1) ; ou name,
               size
</translation>
    </message>
    <message>
        <source>  --format=F   text (default), or tsv: with --print, --largest, --stats, --duplicates
               and --history, one tab-separated row per line with exact numbers
</source>
        <translation>  --format=F   text (par défaut) ou tsv : avec --print, --largest, --stats, --duplicates
               et --history, une ligne par entrée, séparée par des tabulations, aux
               nombres exacts
</translation>
    </message>
    <message>
        <source>  --depth=D    print folders down to depth D only (the root is depth 0)
</source>
        <translation>  --depth=D    n’afficher les dossiers que jusqu’à la profondeur D (la racine est à 0)
</translation>
    </message>
    <message>
        <source>  --threads=N  walk with N threads (default: two per CPU, more while the file system
               keeps them waiting)
</source>
        <translation>  --threads=N  parcourir avec N threads (par défaut : deux par CPU, davantage tant que
               le système de fichiers les fait attendre)
</translation>
    </message>
    <message>
        <source>  --timeout=S  give up a folder whose file system has not answered for S seconds
               (default 30; 0 waits for ever)
</source>
        <translation>  --timeout=S  abandonner un dossier dont le système de fichiers n’a pas répondu depuis
               S secondes (par défaut 30 ; 0 attend indéfiniment)
</translation>
    </message>
    <message>
        <source>  --duplicates print the groups of identical files below the directory, each path on a
               line and a blank line after each group, most space to get back first
</source>
        <translation>  --duplicates afficher les groupes de fichiers identiques sous le répertoire, chaque
               chemin sur une ligne et une ligne vide après chaque groupe, ceux qui
               rendent le plus d’espace d’abord
</translation>
    </message>
    <message>
        <source>  --min-size=B with --duplicates: compare files of at least B bytes only (default 1)
</source>
        <translation>  --min-size=B avec --duplicates : ne comparer que les fichiers d’au moins B octets
               (par défaut 1)
</translation>
    </message>
    <message>
        <source>  --stats      print statistics of the files below the directory: LIST is a choice of
               types,sizes,ages,owners,groups (default all), each a table of files and
               bytes; disk (asked for by name) explains the used space of its disk
</source>
        <translation>  --stats      afficher des statistiques des fichiers sous le répertoire : LIST est un
               choix parmi types,sizes,ages,owners,groups (par défaut tous), chacun une
               table de fichiers et d’octets ; disk (demandé par son nom) explique
               l’espace utilisé de son disque
</translation>
    </message>
    <message>
        <source>Space that can be given back:
</source>
        <translation>Espace récupérable :
</translation>
    </message>
    <message>
        <source>  --reclaimable  list the caches, logs, trash and build output below the directory
                 that rules recognise: category, size, path, state, note, command
</source>
        <translation>  --reclaimable  lister les caches, journaux, corbeilles et produits de compilation sous
                 le répertoire que les règles reconnaissent : catégorie, taille, chemin,
                 état, note, commande
</translation>
    </message>
    <message>
        <source>  --rules=FILE   read the rules of FILE in place of the shipped ones; the user&apos;s
                 $XDG_CONFIG_HOME/varnelok/reclaimable.rules are read first
</source>
        <translation>  --rules=FILE   lire les règles de FILE au lieu de celles fournies ; celles de
                 l’utilisateur, $XDG_CONFIG_HOME/varnelok/reclaimable.rules, sont lues
                 d’abord
</translation>
    </message>
    <message>
        <source>Saved scans, in ncdu&apos;s JSON export format:
</source>
        <translation>Analyses enregistrées, au format d’export JSON de ncdu :
</translation>
    </message>
    <message>
        <source>  --export=FILE   scan and save every folder and file to FILE (- for standard output;
                  gzip-compressed when FILE ends in .gz)
</source>
        <translation>  --export=FILE   analyser et enregistrer chaque dossier et fichier dans FILE (- pour la
                  sortie standard ; compressé par gzip quand FILE finit par .gz)
</translation>
    </message>
    <message>
        <source>  --import=FILE   show a saved scan: ours, ncdu&apos;s or gdu&apos;s, also gzip-compressed
</source>
        <translation>  --import=FILE   afficher une analyse enregistrée : la nôtre, celle de ncdu ou de gdu,
                  compressée par gzip aussi
</translation>
    </message>
    <message>
        <source>  --compare=FILE  scan, and show what grew since the saved scan
</source>
        <translation>  --compare=FILE  analyser, et montrer ce qui a grossi depuis l’analyse enregistrée
</translation>
    </message>
    <message>
        <source>History of a directory&apos;s scans, kept in $XDG_STATE_HOME/varnelok/history:
</source>
        <translation>Historique des analyses d’un répertoire, gardé dans $XDG_STATE_HOME/varnelok/history :
</translation>
    </message>
    <message>
        <source>  --record        scan, and add the scan to the directory&apos;s history
</source>
        <translation>  --record        analyser, et ajouter l’analyse à l’historique du répertoire
</translation>
    </message>
    <message>
        <source>  --keep=K        what --record keeps of older scans: all, or tiers AGE:EVERY
                  (default 7d:all,1m:1d,3m:1w,2y:1m, or [History] Keep= of the settings)
</source>
        <translation>  --keep=K        ce que --record garde des analyses plus anciennes : all, ou des paliers
                  AGE:EVERY (par défaut 7d:all,1m:1d,3m:1w,2y:1m, ou [History] Keep=
                  des réglages)
</translation>
    </message>
    <message>
        <source>  --history       list the recorded scans: time, total in bytes, change
</source>
        <translation>  --history       lister les analyses enregistrées : date, total en octets, variation
</translation>
    </message>
    <message>
        <source>  --compare=history:WHEN  compare with the newest recorded scan at or before WHEN:
                  Nd, Nw, Nm, Ny (days, weeks, months, years ago) or YYYY-MM-DD
</source>
        <translation>  --compare=history:WHEN  comparer avec l’analyse enregistrée la plus récente à WHEN ou
                  avant : Nd, Nw, Nm, Ny (il y a N jours, semaines, mois, années) ou
                  YYYY-MM-DD
</translation>
    </message>
    <message>
        <source>Scan options, in every mode that scans:
</source>
        <translation>Options d’analyse, dans chaque mode qui analyse :
</translation>
    </message>
    <message>
        <source>  --hard-links=once      count a file with several names once (default: each)
</source>
        <translation>  --hard-links=once      compter une seule fois un fichier à plusieurs noms (par défaut :
                         à chaque nom)
</translation>
    </message>
    <message>
        <source>  -x, --one-file-system  do not walk folders on other file systems
</source>
        <translation>  -x, --one-file-system  ne pas parcourir les dossiers d’autres systèmes de fichiers
</translation>
    </message>
    <message>
        <source>  --exclude=PATTERN      leave out entries whose name matches the shell pattern,
                         or whose path below the directory does when it has a /
</source>
        <translation>  --exclude=PATTERN      ignorer les entrées dont le nom correspond au motif du shell, ou
                         dont le chemin sous le répertoire y correspond s’il contient un /
</translation>
    </message>
    <message>
        <source>  --exclude-from=FILE    leave out the patterns of FILE, one per line
</source>
        <translation>  --exclude-from=FILE    ignorer les motifs de FILE, un par ligne
</translation>
    </message>
    <message>
        <source>  -h, --help   show this text
</source>
        <translation>  -h, --help   afficher ce texte
</translation>
    </message>
    <message>
        <source>  -V, --version  show the version
</source>
        <translation>  -V, --version  afficher la version
</translation>
    </message>
</context>
<context>
    <name>varnelok::ScanErrors</name>
    <message>
        <source>Cannot measure the entries of &apos;%1&apos;: %2</source>
        <translation>Impossible de mesurer les entrées de « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos;: %2</source>
        <translation>Impossible de lire « %1 » : %2</translation>
    </message>
    <message>
        <source>Out of memory: the scan of %1 stopped before its end</source>
        <translation>Mémoire épuisée : l’analyse de %1 s’est arrêtée avant la fin</translation>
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
        <translation>Non exécuté : %1 n’est pas ce que l’analyse a vu (il s’y trouve maintenant %2)</translation>
    </message>
    <message>
        <source>Ended by signal %1</source>
        <translation>Terminé par le signal %1</translation>
    </message>
    <message>
        <source>Exit status %1</source>
        <translation>Code de sortie %1</translation>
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
        <translation>Problème dans la commande de %1 : %2</translation>
    </message>
    <message>
        <source>&amp;Clean Up</source>
        <translation>&amp;Nettoyer</translation>
    </message>
    <message>
        <source>Open &amp;Terminal Here</source>
        <translation>Ouvrir un &amp;terminal ici</translation>
    </message>
    <message>
        <source>&amp;Make Clean</source>
        <translation>Exécuter &amp;make clean</translation>
    </message>
    <message>
        <source>&amp;Git Garbage Collect</source>
        <translation>Nettoyage de &amp;Git (gc)</translation>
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
        <translation>Nouveau nettoyage</translation>
    </message>
    <message>
        <source>no name</source>
        <translation>aucun nom</translation>
    </message>
    <message>
        <source>no command</source>
        <translation>aucune commande</translation>
    </message>
    <message>
        <source>Cleanup %1 has %2</source>
        <translation>Problème dans le nettoyage %1 : %2</translation>
    </message>
</context>
<context>
    <name>varnelok::TDesktopLauncher</name>
    <message>
        <source>Cannot open &apos;%1&apos;: no file manager or program for it could be started</source>
        <translation>Impossible d’ouvrir « %1 » : aucun gestionnaire de fichiers ni programme n’a pu être lancé pour cela</translation>
    </message>
</context>
<context>
    <name>varnelok::TDiskCommands</name>
    <message>
        <source>No folder is open</source>
        <translation>Aucun dossier n’est ouvert</translation>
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
        <translation>ses octets diffèrent de ceux de « %1 »</translation>
    </message>
    <message>
        <source>it or &apos;%1&apos; changed or was replaced by another file since the search</source>
        <translation>ce fichier ou « %1 » a été modifié ou remplacé par un autre depuis la recherche</translation>
    </message>
    <message>
        <source>it and &apos;%1&apos; are names of one file</source>
        <translation>ce fichier et « %1 » sont deux noms d’un même fichier</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>A saved scan shows files as they were, and a search reads them as they are: use Update to scan the folder, then search it</source>
        <translation>Une analyse enregistrée montre les fichiers tels qu’ils étaient, et une recherche les lit tels qu’ils sont : utilisez « Update » pour analyser le dossier, puis lancez la recherche</translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos;: %2</source>
        <translation>Impossible de lire « %1 » : %2</translation>
    </message>
    <message>
        <source>One copy stays where it is:</source>
        <translation>Une copie reste où elle est :</translation>
    </message>
    <message numerus="yes">
        <source>%n copies stay where they are:</source>
        <translation>
            <numerusform>%n copie reste où elle est :</numerusform>
            <numerusform>%n copies restent où elles sont :</numerusform>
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
        <translation>Tous les fichiers d’un groupe sont cochés : laissez décoché « %1 » ou l’une de ses copies</translation>
    </message>
    <message numerus="yes">
        <source>%Ln groups of identical files</source>
        <translation>
            <numerusform>%Ln groupe de fichiers identiques</numerusform>
            <numerusform>%Ln groupes de fichiers identiques</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln fichier</numerusform>
            <numerusform>%Ln fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 in copies</source>
        <translation>%1 en copies</translation>
    </message>
    <message numerus="yes">
        <source>; %Ln left out:</source>
        <translation>
            <numerusform>; %Ln laissé de côté :</numerusform>
            <numerusform>; %Ln laissés de côté :</numerusform>
        </translation>
    </message>
    <message>
        <source>changed</source>
        <translation>modifié</translation>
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
        <translation>Impossible d’actualiser « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot refresh &apos;%1&apos;: %2, so it is taken out of the tree</source>
        <translation>Impossible d’actualiser « %1 » : %2 ; il est donc retiré de l’arbre</translation>
    </message>
    <message>
        <source>not what the scan saw (%1 is there now), so nothing was moved to the trash</source>
        <translation>pas ce que l’analyse a vu (il s’y trouve maintenant %1), donc rien n’a été mis à la corbeille</translation>
    </message>
    <message>
        <source>%1 is %2; &apos;%3&apos; was read again</source>
        <translation>%1 n’est %2 ; « %3 » a été relu</translation>
    </message>
    <message numerus="yes">
        <source>%n item could not be moved to the trash:</source>
        <translation>
            <numerusform>%n élément n’a pas pu être mis à la corbeille :</numerusform>
            <numerusform>%n éléments n’ont pas pu être mis à la corbeille :</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n items could not be moved to the trash:</source>
        <translation>
            <numerusform>%n élément n’a pas pu être mis à la corbeille :</numerusform>
            <numerusform>%n éléments n’ont pas pu être mis à la corbeille :</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>et %n autre</numerusform>
            <numerusform>et %n autres</numerusform>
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
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Symbolic link</source>
        <translation>Lien symbolique</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>, %1 names</source>
        <translation>, %1 noms</translation>
    </message>
    <message>
        <source>, counted at another name</source>
        <translation>, compté sous un autre nom</translation>
    </message>
    <message>
        <source>, excluded</source>
        <translation>, exclu</translation>
    </message>
    <message>
        <source>, not readable</source>
        <translation>, illisible</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnue</translation>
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
    <name>varnelok::TFolderView</name>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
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
        <translation>Impossible de démarrer l’enregistrement quotidien de %1 : %2</translation>
    </message>
    <message>
        <source>Cannot stop the daily record of %1: %2</source>
        <translation>Impossible d’arrêter l’enregistrement quotidien de %1 : %2</translation>
    </message>
    <message>
        <source>No scan of %1 is recorded; File &gt; Record History of This Folder records one every day</source>
        <translation>Aucune analyse de %1 n’est enregistrée ; File &gt; Enregistrer l’historique de ce dossier en enregistre une chaque jour</translation>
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
    <name>varnelok::TMainForm</name>
    <message>
        <source>the saved scan does not say why</source>
        <translation>l’analyse enregistrée n’en dit pas la raison</translation>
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
        <translation>utilisé</translation>
    </message>
    <message>
        <source>unused</source>
        <translation>inutilisé</translation>
    </message>
    <message>
        <source>as root: %1</source>
        <translation>en root : %1</translation>
    </message>
    <message>
        <source>move to the trash</source>
        <translation>mettre à la corbeille</translation>
    </message>
    <message>
        <source>only listed</source>
        <translation>seulement listé</translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n correspondance</numerusform>
            <numerusform>%n correspondances</numerusform>
        </translation>
    </message>
    <message>
        <source> Nothing is freed here.</source>
        <translation> Rien n’est libéré ici.</translation>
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
        <translation>Teinté selon les règles d’espace récupérable de cette machine : les fichiers affichés sont ailleurs, et les règles qui lisent le contenu d’un fichier repère ne trouvent rien ici.</translation>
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
        <translation>Impossible d’écrire « %1 » : %2</translation>
    </message>
    <message>
        <source>This saved scan names its folder by a relative path, so where it lies on this computer is not known</source>
        <translation>Cette analyse enregistrée désigne son dossier par un chemin relatif : on ne sait donc pas où il se trouve sur cet ordinateur</translation>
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
        <translation>Motif incorrect « %1 » : %2</translation>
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
    <message>
        <source>%1 free of %2</source>
        <translation>%1 libres sur %2</translation>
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
        <translation>inconnu</translation>
    </message>
    <message>
        <source>(no extension)</source>
        <translation>(sans extension)</translation>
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
    <message>
        <source>&amp;Disk</source>
        <translation>&amp;Disque</translation>
    </message>
</context>
<context>
    <name>varnelok::TSystemdTimer</name>
    <message>
        <source>%1 is not installed</source>
        <translation>%1 n’est pas installé</translation>
    </message>
    <message>
        <source>%1 did not answer</source>
        <translation>%1 n’a pas répondu</translation>
    </message>
    <message>
        <source>systemd-escape cannot name the timer of %1</source>
        <translation>systemd-escape ne peut pas nommer le minuteur de %1</translation>
    </message>
    <message>
        <source>systemctl failed</source>
        <translation>systemctl a échoué</translation>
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
    <message>
        <source>(entries too small to draw)</source>
        <translation>(entrées trop petites pour être dessinées)</translation>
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
