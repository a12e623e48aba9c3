<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Desktop</name>
    <message>
        <source>Saved scans (*.json *.json.gz *.gz);;All files (*)</source>
        <translation>Análisis guardados (*.json *.json.gz *.gz);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Save Scan</source>
        <translation>Guardar análisis</translation>
    </message>
</context>
<context>
    <name>MainMenus</name>
    <message>
        <source>Sa&amp;ve Scan...</source>
        <translation>&amp;Guardar análisis...</translation>
    </message>
    <message>
        <source>&amp;Open Scan...</source>
        <translation>Abrir a&amp;nálisis...</translation>
    </message>
    <message>
        <source>&amp;Compare with Saved Scan...</source>
        <translation>&amp;Comparar con un análisis guardado...</translation>
    </message>
    <message>
        <source>Scan O&amp;ptions...</source>
        <translation>O&amp;pciones de análisis...</translation>
    </message>
    <message>
        <source>Record H&amp;istory of This Folder</source>
        <translation>&amp;Registrar el historial de esta carpeta</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historial...</translation>
    </message>
    <message>
        <source>Select &amp;Remote Folder...</source>
        <translation>Seleccionar carpeta re&amp;mota...</translation>
    </message>
    <message>
        <source>S&amp;top Scan</source>
        <translation>De&amp;tener análisis</translation>
    </message>
    <message>
        <source>&amp;Freed If Deleted</source>
        <translation>&amp;Liberado si se borra</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Files</source>
        <translation>&amp;Archivos</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>&amp;Treemap</source>
        <translation>&amp;Treemap</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Propiedades</translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation>&amp;Estadísticas</translation>
    </message>
    <message>
        <source>F&amp;reed Column</source>
        <translation>Columna «&amp;Liberado si se borra»</translation>
    </message>
    <message>
        <source>P&amp;ath Bar</source>
        <translation>&amp;Barra de ruta</translation>
    </message>
    <message>
        <source>&amp;Collapse All</source>
        <translation>Contraer t&amp;odo</translation>
    </message>
    <message>
        <source>T&amp;oolbar</source>
        <translation>Barra de &amp;herramientas</translation>
    </message>
    <message>
        <source>Tint Recla&amp;imable Space</source>
        <translation>Colorear espacio re&amp;cuperable</translation>
    </message>
    <message>
        <source>&amp;Discover</source>
        <translation>&amp;Descubrir</translation>
    </message>
    <message>
        <source>&amp;Largest Files</source>
        <translation>Archivos más &amp;grandes</translation>
    </message>
    <message>
        <source>&amp;Newest Files</source>
        <translation>Archivos más &amp;nuevos</translation>
    </message>
    <message>
        <source>&amp;Oldest Files</source>
        <translation>Archivos más &amp;antiguos</translation>
    </message>
    <message>
        <source>Files &amp;with Several Names</source>
        <translation>Archivos con &amp;varios nombres</translation>
    </message>
    <message>
        <source>&amp;Broken Symbolic Links</source>
        <translation>Enlaces simbólicos &amp;rotos</translation>
    </message>
    <message>
        <source>&amp;Sparse Files</source>
        <translation>Archivos &amp;dispersos</translation>
    </message>
    <message>
        <source>Folders with &amp;Most Entries</source>
        <translation>&amp;Carpetas con más entradas</translation>
    </message>
    <message>
        <source>&amp;Duplicate Files</source>
        <translation>Archivos d&amp;uplicados</translation>
    </message>
    <message>
        <source>&amp;Reclaimable Space</source>
        <translation>&amp;Espacio recuperable</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Buscar...</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>&amp;Ir a</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Atrás</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>A&amp;delante</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Subir</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Actualizar</translation>
    </message>
    <message>
        <source>Copy &amp;Path</source>
        <translation>Copiar &amp;ruta</translation>
    </message>
    <message>
        <source>Move to &amp;Trash...</source>
        <translation>Mover a la &amp;papelera...</translation>
    </message>
    <message>
        <source>Show in Tree&amp;map</source>
        <translation>Mostrar en el &amp;treemap</translation>
    </message>
</context>
<context>
    <name>TFileActions</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Moving to trash: %1</source>
        <translation>Moviendo a la papelera: %1</translation>
    </message>
    <message>
        <source>To trash: %1</source>
        <translation>A la papelera: %1</translation>
    </message>
    <message numerus="yes">
        <source>Stopped: moved %Ln item (%1) to the trash</source>
        <translation>
            <numerusform>Detenido: %Ln elemento (%1) movido a la papelera</numerusform>
            <numerusform>Detenido: %Ln elementos (%1) movidos a la papelera</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped: moved %Ln items (%1) to the trash</source>
        <translation>
            <numerusform>Detenido: %Ln elemento (%1) movido a la papelera</numerusform>
            <numerusform>Detenido: %Ln elementos (%1) movidos a la papelera</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Moved %Ln item (%1) to the trash</source>
        <translation>
            <numerusform>%Ln elemento (%1) movido a la papelera</numerusform>
            <numerusform>%Ln elementos (%1) movidos a la papelera</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Moved %Ln items (%1) to the trash</source>
        <translation>
            <numerusform>%Ln elemento (%1) movido a la papelera</numerusform>
            <numerusform>%Ln elementos (%1) movidos a la papelera</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %Ln item (%1) was not moved</source>
        <translation>
            <numerusform>; %Ln elemento (%1) no se ha movido</numerusform>
            <numerusform>; %Ln elementos (%1) no se han movido</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %Ln items (%1) were not moved</source>
        <translation>
            <numerusform>; %Ln elemento (%1) no se ha movido</numerusform>
            <numerusform>; %Ln elementos (%1) no se han movido</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPropertiesPane</name>
    <message>
        <source>Path</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Allocated</source>
        <translation>Asignado</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Carpetas</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Propietario</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Permisos</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Último cambio</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Enlaces</translation>
    </message>
    <message>
        <source>Own size</source>
        <translation>Tamaño propio</translation>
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
        <translation type="unfinished">carpeta</translation>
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
        <translation type="unfinished">desconocido</translation>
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
        <translation>&amp;Detener</translation>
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
        <translation>&amp;Configurar...</translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n elemento</numerusform>
            <numerusform>%n elementos</numerusform>
        </translation>
    </message>
    <message>
        <source>Run %1 on %2?</source>
        <translation>¿Ejecutar %1 en %2?</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ejecutar</translation>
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
        <translation>Se aplica a &amp;carpetas</translation>
    </message>
    <message>
        <source>Applies to f&amp;iles</source>
        <translation>Se aplica a &amp;archivos</translation>
    </message>
    <message>
        <source>&amp;Asks first</source>
        <translation>&amp;Pregunta antes</translation>
    </message>
    <message>
        <source>&amp;Refreshes the folder afterwards</source>
        <translation>A&amp;ctualiza la carpeta después</translation>
    </message>
    <message>
        <source>Runs in a &amp;terminal</source>
        <translation>Se ejecuta en una &amp;terminal</translation>
    </message>
    <message>
        <source>Cleanups</source>
        <translation>Limpiezas</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nueva</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Subir</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>&amp;Bajar</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>&amp;Command line:</source>
        <translation>&amp;Línea de órdenes:</translation>
    </message>
    <message>
        <source>&amp;Runs in:</source>
        <translation>Se &amp;ejecuta en:</translation>
    </message>
    <message>
        <source>Folder &amp;holds one of:</source>
        <translation>La carpeta &amp;contiene uno de:</translation>
    </message>
    <message>
        <source>Split into words as a shell splits them, but never run by a shell. %p: the path, %n: the name, %d: the folder; each is one word, whatever it holds.</source>
        <translation>Se divide en palabras como lo haría un shell, pero nunca la ejecuta un shell. %p: la ruta, %n: el nombre, %d: la carpeta; cada uno es una sola palabra, contenga lo que contenga.</translation>
    </message>
    <message>
        <source>Names separated by |, of which a folder must hold one; empty for any folder</source>
        <translation>Nombres separados por |, de los que una carpeta debe contener uno; vacío para cualquier carpeta</translation>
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
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Looking for duplicate files below %1</source>
        <translation>Buscando archivos duplicados dentro de %1</translation>
    </message>
    <message numerus="yes">
        <source>Move %Ln copy (%1) to the trash?</source>
        <translation>
            <numerusform>¿Mover %Ln copia (%1) a la papelera?</numerusform>
            <numerusform>¿Mover %Ln copias (%1) a la papelera?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Move %Ln copies (%1) to the trash?</source>
        <translation>
            <numerusform>¿Mover %Ln copia (%1) a la papelera?</numerusform>
            <numerusform>¿Mover %Ln copias (%1) a la papelera?</numerusform>
        </translation>
    </message>
    <message>
        <source>Each is first compared byte for byte with the file of its group that stays.</source>
        <translation>Cada una se compara antes byte a byte con el archivo de su grupo que se queda.</translation>
    </message>
    <message>
        <source>Move to &amp;Trash</source>
        <translation>Mover a la &amp;papelera</translation>
    </message>
    <message>
        <source>Comparing copies before they go to the trash</source>
        <translation>Comparando las copias antes de moverlas a la papelera</translation>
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
        <translation type="unfinished">%1 de %2</translation>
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
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Copias</translation>
    </message>
    <message>
        <source>To Get Back</source>
        <translation>Recuperable</translation>
    </message>
</context>
<context>
    <name>varnelok::TDuplicatesPane</name>
    <message>
        <source>Duplicates pane</source>
        <translation>Panel de duplicados</translation>
    </message>
    <message>
        <source>Duplicate files</source>
        <translation>Archivos duplicados</translation>
    </message>
    <message>
        <source>All but &amp;First</source>
        <translation>Todos menos el &amp;primero</translation>
    </message>
    <message>
        <source>All but &amp;Newest</source>
        <translation>Todos menos el más &amp;nuevo</translation>
    </message>
    <message>
        <source>All but &amp;Oldest</source>
        <translation>Todos menos el más &amp;antiguo</translation>
    </message>
    <message>
        <source>Move Checked to &amp;Trash...</source>
        <translation>Mover los marcados a la pape&amp;lera...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Choose a group of identical files first</source>
        <translation>Elija primero un grupo de archivos idénticos</translation>
    </message>
    <message>
        <source>No file is checked</source>
        <translation>No hay ningún archivo marcado</translation>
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
            <numerusform> en %Ln entrada</numerusform>
            <numerusform> en %Ln entradas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> in %Ln entries</source>
        <translation>
            <numerusform> en %Ln entrada</numerusform>
            <numerusform> en %Ln entradas</numerusform>
        </translation>
    </message>
    <message>
        <source>Move this to the trash?</source>
        <translation>¿Mover esto a la papelera?</translation>
    </message>
    <message>
        <source>Move to &amp;Trash</source>
        <translation>Mover a la &amp;papelera</translation>
    </message>
    <message>
        <source>A saved scan shows its files as they were; use Update to see them as they are</source>
        <translation>Un análisis guardado muestra sus archivos como eran; use «Update» para verlos como son</translation>
    </message>
    <message numerus="yes">
        <source>Move these %Ln items to the trash?</source>
        <translation>
            <numerusform>¿Mover este %Ln elemento a la papelera?</numerusform>
            <numerusform>¿Mover estos %Ln elementos a la papelera?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %Ln more</source>
        <translation>
            <numerusform>y %Ln más</numerusform>
            <numerusform>y %Ln más</numerusform>
        </translation>
    </message>
    <message>
        <source>The root and mount points of the selection stay where they are.</source>
        <translation>La raíz y los puntos de montaje de la selección se quedan donde están.</translation>
    </message>
    <message>
        <source>The root and mount points cannot go to the trash</source>
        <translation>La raíz y los puntos de montaje no pueden ir a la papelera</translation>
    </message>
    <message>
        <source>Moving to trash</source>
        <translation>Moviendo a la papelera</translation>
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
        <translation>Modificado</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Desaparecido</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>Última modificación</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Clase</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Propietario</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Permisos</translation>
    </message>
    <message>
        <source>Allocated</source>
        <translation>Asignado</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Nombres</translation>
    </message>
    <message>
        <source>Link Target</source>
        <translation>Destino del enlace</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished">Carpeta</translation>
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
        <translation>Panel de archivos</translation>
    </message>
    <message>
        <source>Largest below</source>
        <translation>Los más grandes por debajo</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Mostrar en la &amp;carpeta</translation>
    </message>
    <message>
        <source>Copy &amp;Path</source>
        <translation>Copiar &amp;ruta</translation>
    </message>
    <message>
        <source>Move to &amp;Trash...</source>
        <translation>Mover a la &amp;papelera...</translation>
    </message>
</context>
<context>
    <name>varnelok::TFindAction</name>
    <message>
        <source>Waiting for the scan</source>
        <translation>Esperando al análisis</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>Searching... %1 found</source>
        <translation>Buscando... %1 encontrados</translation>
    </message>
    <message>
        <source>No match</source>
        <translation>Sin coincidencias</translation>
    </message>
    <message numerus="yes">
        <source>%Ln match</source>
        <translation>
            <numerusform>%Ln coincidencia</numerusform>
            <numerusform>%Ln coincidencias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln matches</source>
        <translation>
            <numerusform>%Ln coincidencia</numerusform>
            <numerusform>%Ln coincidencias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln matches shown</source>
        <translation>
            <numerusform>%1 de %Ln coincidencia mostradas</numerusform>
            <numerusform>%1 de %Ln coincidencias mostradas</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnelok::TFindBar</name>
    <message>
        <source>Find folders</source>
        <translation>Buscar carpetas</translation>
    </message>
    <message>
        <source>Name, or a pattern such as *.log</source>
        <translation>Nombre, o un patrón como *.log</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <translation>Cerrar (Esc)</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Buscar:</translation>
    </message>
</context>
<context>
    <name>varnelok::TFolderModel</name>
    <message>
        <source>Not finished: the scan stopped before its end</source>
        <translation>Sin terminar: el análisis se detuvo antes del final</translation>
    </message>
    <message>
        <source>Some entries cannot be measured: %1</source>
        <translation>Algunas entradas no se pueden medir: %1</translation>
    </message>
    <message>
        <source>Cannot be read: %1</source>
        <translation>No se puede leer: %1</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Allocated</source>
        <translation>Asignado</translation>
    </message>
    <message>
        <source>Freed (at most)</source>
        <translation>Liberado (como máximo)</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Proporción</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Last Change</source>
        <translation>Último cambio</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Carpetas</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Propietario</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Copias</translation>
    </message>
    <message>
        <source>Freed</source>
        <translation>Liberado</translation>
    </message>
    <message>
        <source>What deleting the folder would give back to the file system</source>
        <translation>Lo que borrar la carpeta devolvería al sistema de archivos</translation>
    </message>
    <message>
        <source>The sizes of compressed extents need root: their lengths count (at most)</source>
        <translation>Los tamaños de los extents comprimidos necesitan root: cuentan sus longitudes (como máximo)</translation>
    </message>
    <message>
        <source>%1 files could not be read and count their allocated size where all their names are inside</source>
        <translation>%1 archivos no se pudieron leer y cuentan su tamaño asignado donde están todos sus nombres</translation>
    </message>
    <message>
        <source>%1 files on file systems that give no extents count their allocated size</source>
        <translation>%1 archivos en sistemas de archivos que no dan extents cuentan su tamaño asignado</translation>
    </message>
    <message>
        <source>at least: %1 folder below could not be read</source>
        <translation>al menos: %1 carpeta por debajo no se pudo leer</translation>
    </message>
    <message>
        <source>at least: %1 folders below could not be read</source>
        <translation>al menos: %1 carpetas por debajo no se pudieron leer</translation>
    </message>
</context>
<context>
    <name>varnelok::THistoryActions</name>
    <message>
        <source>Select a directory first</source>
        <translation>Seleccione primero un directorio</translation>
    </message>
    <message>
        <source>To record the history of %1 every night, add this line with &quot;crontab -e&quot;:</source>
        <translation>Para registrar el historial de %1 cada noche, añada esta línea con «crontab -e»:</translation>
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
        <translation>Historial de %1</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambio</translation>
    </message>
    <message>
        <source>Since a &amp;Week Ago</source>
        <translation>Desde hace una &amp;semana</translation>
    </message>
    <message>
        <source>Since a &amp;Month Ago</source>
        <translation>Desde hace un &amp;mes</translation>
    </message>
    <message>
        <source>Since a &amp;Year Ago</source>
        <translation>Desde hace un &amp;año</translation>
    </message>
    <message>
        <source>No scan of %1 is recorded that long ago.</source>
        <translation>No hay ningún análisis de %1 registrado de hace tanto tiempo.</translation>
    </message>
</context>
<context>
    <name>varnelok::TMainToolBar</name>
    <message>
        <source>Toolbar</source>
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation>Ordenar por</translation>
    </message>
</context>
<context>
    <name>varnelok::TNavigation</name>
    <message>
        <source>Expand to &amp;Level</source>
        <translation>Expandir hasta el &amp;nivel</translation>
    </message>
</context>
<context>
    <name>varnelok::TPathBar</name>
    <message>
        <source>Folders above these</source>
        <translation>Carpetas superiores</translation>
    </message>
</context>
<context>
    <name>varnelok::TPropertiesPane</name>
    <message>
        <source>unknown</source>
        <translation>desconocido</translation>
    </message>
    <message>
        <source>Properties pane</source>
        <translation>Panel de propiedades</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>folder (gone)</source>
        <translation>carpeta (desaparecida)</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>carpeta</translation>
    </message>
</context>
<context>
    <name>varnelok::TReclaimPane</name>
    <message>
        <source>Reclaimable Space</source>
        <translation>Espacio recuperable</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>&amp;Free This</source>
        <translation>&amp;Liberar esto</translation>
    </message>
    <message>
        <source>The tree shown is a saved scan: its files are elsewhere, and nothing is freed here.</source>
        <translation>El árbol mostrado es un análisis guardado: sus archivos están en otro lugar y aquí no se libera nada.</translation>
    </message>
    <message>
        <source>The scan is still running.</source>
        <translation>El análisis aún está en curso.</translation>
    </message>
    <message>
        <source>Nothing is scanned yet.</source>
        <translation>Todavía no se ha analizado nada.</translation>
    </message>
    <message>
        <source>Nothing the rules know of was found.</source>
        <translation>No se encontró nada de lo que conocen las reglas.</translation>
    </message>
    <message numerus="yes">
        <source>%n matches.</source>
        <translation>
            <numerusform>%n coincidencia.</numerusform>
            <numerusform>%n coincidencias.</numerusform>
        </translation>
    </message>
    <message>
        <source>Only listed: %1</source>
        <translation>Solo listado: %1</translation>
    </message>
    <message>
        <source>Free %1 in %2?</source>
        <translation>¿Liberar %1 en %2?</translation>
    </message>
    <message>
        <source>This runs: %1</source>
        <translation>Esto ejecuta: %1</translation>
    </message>
    <message>
        <source>In use: the project changed in the last 30 days.</source>
        <translation>En uso: el proyecto cambió en los últimos 30 días.</translation>
    </message>
    <message>
        <source>The command needs root: it runs with pkexec, which asks for the password.</source>
        <translation>La orden necesita root: se ejecuta con pkexec, que pide la contraseña.</translation>
    </message>
    <message>
        <source>Run as &amp;Root</source>
        <translation>Ejecutar como &amp;root</translation>
    </message>
    <message>
        <source>&amp;Free</source>
        <translation>&amp;Liberar</translation>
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
        <translation>Recuperable, %1: %2</translation>
    </message>
    <message>
        <source> (in use: the project changed in the last 30 days)</source>
        <translation> (en uso: el proyecto cambió en los últimos 30 días)</translation>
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
        <translation>Seleccionar carpeta remota</translation>
    </message>
    <message>
        <source>&amp;Address: ssh://[USER@]HOST[:PORT]/PATH</source>
        <translation>&amp;Dirección: ssh://[USUARIO@]MÁQUINA[:PUERTO]/RUTA</translation>
    </message>
    <message>
        <source>The folders of %1 are on another machine</source>
        <translation>Las carpetas de %1 están en otra máquina</translation>
    </message>
</context>
<context>
    <name>varnelok::TSavedScans</name>
    <message>
        <source>Reading Saved Scan ... </source>
        <translation>Leyendo análisis guardado ... </translation>
    </message>
    <message>
        <source>There is no scan to save</source>
        <translation>No hay ningún análisis que guardar</translation>
    </message>
    <message>
        <source>Saving Scan ... </source>
        <translation>Guardando análisis ... </translation>
    </message>
    <message>
        <source>Scan a directory or open a scan first</source>
        <translation>Analice primero un directorio o abra un análisis</translation>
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
        <translation>Opciones de análisis</translation>
    </message>
    <message>
        <source>Count &amp;hard-linked files once</source>
        <translation>Contar una sola vez los archivos con enlaces &amp;duros</translation>
    </message>
    <message>
        <source>Stay on &amp;one file system</source>
        <translation>Permanecer en un &amp;solo sistema de archivos</translation>
    </message>
    <message>
        <source>&amp;Exclude entries that match these shell patterns, one per line (a pattern with
&quot;/&quot; is matched against the path below the scanned folder):</source>
        <translation>&amp;Excluir las entradas que coincidan con estos patrones del shell, uno por línea (un patrón con
«/» se compara con la ruta dentro de la carpeta analizada):</translation>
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
        <translation>Detener</translation>
    </message>
</context>
<context>
    <name>varnelok::TStartPlaces</name>
    <message>
        <source>Recent &amp;Folders</source>
        <translation>Carpetas &amp;recientes</translation>
    </message>
</context>
<context>
    <name>varnelok::TStartScreen</name>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Choose a folder with File &gt; Select Directory, or drop one here</source>
        <translation>Elija una carpeta con «File &gt; Select Directory» o suéltela aquí</translation>
    </message>
</context>
<context>
    <name>varnelok::TStatisticsModel</name>
    <message>
        <source>By year</source>
        <translation>Por año</translation>
    </message>
    <message>
        <source>Last 12 months</source>
        <translation>Últimos 12 meses</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Usuarios</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modificación</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Propietario</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Proporción</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished">desconocido</translation>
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
        <translation>Panel de estadísticas</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>T&amp;ypes</source>
        <translation>&amp;Tipos</translation>
    </message>
    <message>
        <source>Si&amp;zes</source>
        <translation>Tama&amp;ños</translation>
    </message>
    <message>
        <source>&amp;Ages</source>
        <translation>&amp;Antigüedad</translation>
    </message>
    <message>
        <source>O&amp;wners</source>
        <translation>&amp;Propietarios</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Disco</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Counting the files below %1...</source>
        <translation>Contando los archivos dentro de %1...</translation>
    </message>
    <message>
        <source>Only for a folder of this machine&apos;s disks</source>
        <translation>Solo para una carpeta de los discos de esta máquina</translation>
    </message>
    <message>
        <source>Used, as df counts it</source>
        <translation>Usado, según df</translation>
    </message>
    <message>
        <source>In the tree (scanned)</source>
        <translation>En el árbol (analizado)</translation>
    </message>
    <message>
        <source>In the tree (scanned; not the file system&apos;s root)</source>
        <translation>En el árbol (analizado; no es la raíz del sistema de archivos)</translation>
    </message>
    <message>
        <source>Deleted but still open</source>
        <translation>Borrado pero aún abierto</translation>
    </message>
    <message>
        <source>Hidden under mount points</source>
        <translation>Oculto bajo puntos de montaje</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconocido</translation>
    </message>
    <message>
        <source>Unreadable folders: %1</source>
        <translation>Carpetas ilegibles: %1</translation>
    </message>
    <message>
        <source>The file system&apos;s own</source>
        <translation>Propio del sistema de archivos</translation>
    </message>
    <message>
        <source>The rest (the file system&apos;s own, and all outside the tree)</source>
        <translation>El resto (propio del sistema de archivos y todo lo que está fuera del árbol)</translation>
    </message>
    <message>
        <source>Reserved (neither used nor available)</source>
        <translation>Reservado (ni usado ni disponible)</translation>
    </message>
    <message numerus="yes">
        <source>%1: %Ln file, %2</source>
        <translation>
            <numerusform>%1: %Ln archivo, %2</numerusform>
            <numerusform>%1: %Ln archivos, %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %Ln files, %2</source>
        <translation>
            <numerusform>%1: %Ln archivo, %2</numerusform>
            <numerusform>%1: %Ln archivos, %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder could not be read: its files are not counted</source>
        <translation>
            <numerusform>%Ln carpeta no se pudo leer: sus archivos no se cuentan</numerusform>
            <numerusform>%Ln carpetas no se pudieron leer: sus archivos no se cuentan</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders could not be read: their files are not counted</source>
        <translation>
            <numerusform>%Ln carpeta no se pudo leer: sus archivos no se cuentan</numerusform>
            <numerusform>%Ln carpetas no se pudieron leer: sus archivos no se cuentan</numerusform>
        </translation>
    </message>
    <message>
        <source>Median %1, 90th percentile %2, 99th percentile %3</source>
        <translation>Mediana %1, percentil 90 %2, percentil 99 %3</translation>
    </message>
</context>
<context>
    <name>varnelok::TTreemapPane</name>
    <message>
        <source>Treemap pane</source>
        <translation>Panel del treemap</translation>
    </message>
    <message>
        <source>File types</source>
        <translation>Tipos de archivo</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Proporción</translation>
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
        <translation>Carpetas que no se pudieron leer</translation>
    </message>
    <message>
        <source>&amp;List Them</source>
        <translation>&amp;Listarlas</translation>
    </message>
    <message>
        <source>%1 folder could not be read</source>
        <translation>%1 carpeta no se pudo leer</translation>
    </message>
    <message>
        <source>%1 folders could not be read</source>
        <translation>%1 carpetas no se pudieron leer</translation>
    </message>
</context>
<context>
    <name>varnelok::TWindowPanes</name>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Analizando...</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propiedades</translation>
    </message>
    <message>
        <source>Treemap</source>
        <translation>Treemap</translation>
    </message>
    <message>
        <source>Looking through the files ... </source>
        <translation>Revisando los archivos ... </translation>
    </message>
    <message>
        <source>Duplicates</source>
        <translation>Duplicados</translation>
    </message>
</context>
</TS>
