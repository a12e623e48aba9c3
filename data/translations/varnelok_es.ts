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
    <name>varnelok::BytesText</name>
    <message>
        <source>%1 byte</source>
        <translation>%1 byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
</context>
<context>
    <name>varnelok::CoreTexts</name>
    <message>
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Archives</source>
        <translation>Archivos comprimidos</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Source code</source>
        <translation>Código fuente</translation>
    </message>
    <message>
        <source>Binaries</source>
        <translation>Binarios</translation>
    </message>
    <message>
        <source>Disk images</source>
        <translation>Imágenes de disco</translation>
    </message>
    <message>
        <source>Packages</source>
        <translation>Paquetes</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>regular file</source>
        <translation>archivo normal</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>carpeta</translation>
    </message>
    <message>
        <source>symbolic link</source>
        <translation>enlace simbólico</translation>
    </message>
    <message>
        <source>character device</source>
        <translation>dispositivo de caracteres</translation>
    </message>
    <message>
        <source>block device</source>
        <translation>dispositivo de bloques</translation>
    </message>
    <message>
        <source>named pipe</source>
        <translation>tubería con nombre</translation>
    </message>
    <message>
        <source>socket</source>
        <translation>socket</translation>
    </message>
    <message>
        <source>special file</source>
        <translation>archivo especial</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconocido</translation>
    </message>
    <message>
        <source>(symbolic link)</source>
        <translation>(enlace simbólico)</translation>
    </message>
    <message>
        <source>(special)</source>
        <translation>(archivo especial)</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>una carpeta</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>un archivo</translation>
    </message>
    <message>
        <source>another folder</source>
        <translation>otra carpeta</translation>
    </message>
    <message>
        <source>another file</source>
        <translation>otro archivo</translation>
    </message>
    <message>
        <source>a file of another size or time</source>
        <translation>un archivo de otro tamaño u hora</translation>
    </message>
    <message>
        <source>an unclosed &apos;</source>
        <translation>una &apos; sin cerrar</translation>
    </message>
    <message>
        <source>an unclosed &quot;</source>
        <translation>una &quot; sin cerrar</translation>
    </message>
    <message>
        <source>the command is empty</source>
        <translation>una orden vacía</translation>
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
        <translation>Muestra adónde va el espacio de un árbol de directorios. DIRECTORY son todas las
palabras tras las opciones, unidas por espacios simples: un solo directorio, nunca
varios, así que una ruta con espacios no necesita comillas (varnelok /media/My Disk).
«--» termina las opciones. El valor de una opción sigue a su «=» o viene como la
palabra siguiente (--threads=8 o --threads 8).
Un DIRECTORY ssh://[USER@]HOST[:PORT]/PATH se analiza en HOST por ssh, con el primero
de varnelok, ncdu y gdu que haya allí.
</translation>
    </message>
    <message>
        <source>  --print      print the folder tree on standard output instead of opening a window
</source>
        <translation>  --print      imprimir el árbol de carpetas en la salida estándar en lugar de abrir
               una ventana
</translation>
    </message>
    <message>
        <source>  --tui        browse the tree in the terminal, with ncdu&apos;s keys (also the plain
               command when no display answers and the terminal is at hand)
</source>
        <translation>  --tui        recorrer el árbol en la terminal, con las teclas de ncdu (también la
               orden sola cuando no responde ninguna pantalla y hay una terminal a mano)
</translation>
    </message>
    <message>
        <source>  --largest=N  print the N largest files below the directory, with their paths
</source>
        <translation>  --largest=N  imprimir los N archivos más grandes dentro del directorio, con sus rutas
</translation>
    </message>
    <message>
        <source>  --treemap=F  write the treemap of the directory to the PNG file F
</source>
        <translation>  --treemap=F  escribir el treemap del directorio en el archivo PNG F
</translation>
    </message>
    <message>
        <source>  --geometry=G the treemap&apos;s size, G is WIDTHxHEIGHT in pixels (default 1600x1000)
</source>
        <translation>  --geometry=G el tamaño del treemap, G es ANCHOxALTO en píxeles (predeterminado:
               1600x1000)
</translation>
    </message>
    <message>
        <source>  --show=N     1 bytes, 2 bytes allocated, 3 percent, 4 32 KiB clusters,
               5 freed if deleted (default 1); or by name: bytes, allocated,
               percent, clusters, freed
</source>
        <translation>  --show=N     1 bytes, 2 bytes asignados, 3 porcentaje, 4 clústeres de 32 KiB,
               5 liberado si se borra (predeterminado: 1); o por nombre: bytes,
               allocated, percent, clusters, freed
</translation>
    </message>
    <message>
        <source>  --sort=N     1 by name, 2 by size, largest first (default 1); or name, size
</source>
        <translation>  --sort=N     1 por nombre, 2 por tamaño, el mayor primero (predeterminado: 1); o
               name, size
</translation>
    </message>
    <message>
        <source>  --format=F   text (default), or tsv: with --print, --largest, --stats, --duplicates
               and --history, one tab-separated row per line with exact numbers
</source>
        <translation>  --format=F   text (predeterminado) o tsv: con --print, --largest, --stats,
               --duplicates y --history, una fila por entrada, separada por
               tabuladores, con números exactos
</translation>
    </message>
    <message>
        <source>  --depth=D    print folders down to depth D only (the root is depth 0)
</source>
        <translation>  --depth=D    imprimir las carpetas solo hasta la profundidad D (la raíz es la 0)
</translation>
    </message>
    <message>
        <source>  --threads=N  walk with N threads (default: two per CPU, more while the file system
               keeps them waiting)
</source>
        <translation>  --threads=N  recorrer con N hilos (predeterminado: dos por CPU, más mientras el
               sistema de archivos los haga esperar)
</translation>
    </message>
    <message>
        <source>  --timeout=S  give up a folder whose file system has not answered for S seconds
               (default 30; 0 waits for ever)
</source>
        <translation>  --timeout=S  abandonar una carpeta cuyo sistema de archivos no ha respondido en
               S segundos (predeterminado: 30; 0 espera para siempre)
</translation>
    </message>
    <message>
        <source>  --duplicates print the groups of identical files below the directory, each path on a
               line and a blank line after each group, most space to get back first
</source>
        <translation>  --duplicates imprimir los grupos de archivos idénticos dentro del directorio, cada
               ruta en una línea y una línea en blanco tras cada grupo, primero los que
               más espacio recuperan
</translation>
    </message>
    <message>
        <source>  --min-size=B with --duplicates: compare files of at least B bytes only (default 1)
</source>
        <translation>  --min-size=B con --duplicates: comparar solo archivos de al menos B bytes
               (predeterminado: 1)
</translation>
    </message>
    <message>
        <source>  --stats      print statistics of the files below the directory: LIST is a choice of
               types,sizes,ages,owners,groups (default all), each a table of files and
               bytes; disk (asked for by name) explains the used space of its disk
</source>
        <translation>  --stats      imprimir estadísticas de los archivos dentro del directorio: LIST es una
               selección de types,sizes,ages,owners,groups (predeterminado: todas), cada
               una una tabla de archivos y bytes; disk (pedida por su nombre) explica el
               espacio usado de su disco
</translation>
    </message>
    <message>
        <source>Space that can be given back:
</source>
        <translation>Espacio que se puede recuperar:
</translation>
    </message>
    <message>
        <source>  --reclaimable  list the caches, logs, trash and build output below the directory
                 that rules recognise: category, size, path, state, note, command
</source>
        <translation>  --reclaimable  listar las cachés, registros, papeleras y resultados de compilación
                 dentro del directorio que reconocen las reglas: categoría, tamaño, ruta,
                 estado, nota, orden
</translation>
    </message>
    <message>
        <source>  --rules=FILE   read the rules of FILE in place of the shipped ones; the user&apos;s
                 $XDG_CONFIG_HOME/varnelok/reclaimable.rules are read first
</source>
        <translation>  --rules=FILE   leer las reglas de FILE en lugar de las incluidas; las del usuario,
                 $XDG_CONFIG_HOME/varnelok/reclaimable.rules, se leen primero
</translation>
    </message>
    <message>
        <source>Saved scans, in ncdu&apos;s JSON export format:
</source>
        <translation>Análisis guardados, en el formato de exportación JSON de ncdu:
</translation>
    </message>
    <message>
        <source>  --export=FILE   scan and save every folder and file to FILE (- for standard output;
                  gzip-compressed when FILE ends in .gz)
</source>
        <translation>  --export=FILE   analizar y guardar cada carpeta y archivo en FILE (- para la salida
                  estándar; comprimido con gzip cuando FILE termina en .gz)
</translation>
    </message>
    <message>
        <source>  --import=FILE   show a saved scan: ours, ncdu&apos;s or gdu&apos;s, also gzip-compressed
</source>
        <translation>  --import=FILE   mostrar un análisis guardado: nuestro, de ncdu o de gdu, también
                  comprimido con gzip
</translation>
    </message>
    <message>
        <source>  --compare=FILE  scan, and show what grew since the saved scan
</source>
        <translation>  --compare=FILE  analizar, y mostrar lo que creció desde el análisis guardado
</translation>
    </message>
    <message>
        <source>History of a directory&apos;s scans, kept in $XDG_STATE_HOME/varnelok/history:
</source>
        <translation>Historial de los análisis de un directorio, guardado en $XDG_STATE_HOME/varnelok/history:
</translation>
    </message>
    <message>
        <source>  --record        scan, and add the scan to the directory&apos;s history
</source>
        <translation>  --record        analizar, y añadir el análisis al historial del directorio
</translation>
    </message>
    <message>
        <source>  --keep=K        what --record keeps of older scans: all, or tiers AGE:EVERY
                  (default 7d:all,1m:1d,3m:1w,2y:1m, or [History] Keep= of the settings)
</source>
        <translation>  --keep=K        lo que --record conserva de los análisis anteriores: all, o niveles
                  AGE:EVERY (predeterminado: 7d:all,1m:1d,3m:1w,2y:1m, o [History] Keep=
                  de la configuración)
</translation>
    </message>
    <message>
        <source>  --history       list the recorded scans: time, total in bytes, change
</source>
        <translation>  --history       listar los análisis registrados: hora, total en bytes, cambio
</translation>
    </message>
    <message>
        <source>  --compare=history:WHEN  compare with the newest recorded scan at or before WHEN:
                  Nd, Nw, Nm, Ny (days, weeks, months, years ago) or YYYY-MM-DD
</source>
        <translation>  --compare=history:WHEN  comparar con el análisis registrado más reciente en WHEN o
                  antes: Nd, Nw, Nm, Ny (hace N días, semanas, meses, años) o YYYY-MM-DD
</translation>
    </message>
    <message>
        <source>Scan options, in every mode that scans:
</source>
        <translation>Opciones de análisis, en cada modo que analiza:
</translation>
    </message>
    <message>
        <source>  --hard-links=once      count a file with several names once (default: each)
</source>
        <translation>  --hard-links=once      contar una sola vez un archivo con varios nombres
                         (predeterminado: en cada nombre)
</translation>
    </message>
    <message>
        <source>  -x, --one-file-system  do not walk folders on other file systems
</source>
        <translation>  -x, --one-file-system  no recorrer carpetas de otros sistemas de archivos
</translation>
    </message>
    <message>
        <source>  --exclude=PATTERN      leave out entries whose name matches the shell pattern,
                         or whose path below the directory does when it has a /
</source>
        <translation>  --exclude=PATTERN      omitir las entradas cuyo nombre coincide con el patrón del
                         shell, o cuya ruta dentro del directorio coincide si contiene /
</translation>
    </message>
    <message>
        <source>  --exclude-from=FILE    leave out the patterns of FILE, one per line
</source>
        <translation>  --exclude-from=FILE    omitir los patrones de FILE, uno por línea
</translation>
    </message>
    <message>
        <source>  -h, --help   show this text
</source>
        <translation>  -h, --help   mostrar este texto
</translation>
    </message>
    <message>
        <source>  -V, --version  show the version
</source>
        <translation>  -V, --version  mostrar la versión
</translation>
    </message>
</context>
<context>
    <name>varnelok::ScanErrors</name>
    <message>
        <source>Cannot measure the entries of &apos;%1&apos;: %2</source>
        <translation>No se pueden medir las entradas de «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos;: %2</source>
        <translation>No se puede leer «%1»: %2</translation>
    </message>
    <message>
        <source>Out of memory: the scan of %1 stopped before its end</source>
        <translation>Memoria agotada: el análisis de %1 se detuvo antes de terminar</translation>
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
        <translation>No ejecutado: %1 no es lo que vio el análisis (ahora hay %2)</translation>
    </message>
    <message>
        <source>Ended by signal %1</source>
        <translation>Terminado por la señal %1</translation>
    </message>
    <message>
        <source>Exit status %1</source>
        <translation>Estado de salida %1</translation>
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
        <translation>Problema en la orden de %1: %2</translation>
    </message>
    <message>
        <source>&amp;Clean Up</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message>
        <source>Open &amp;Terminal Here</source>
        <translation>Abrir una &amp;terminal aquí</translation>
    </message>
    <message>
        <source>&amp;Make Clean</source>
        <translation>Ejecutar &amp;make clean</translation>
    </message>
    <message>
        <source>&amp;Git Garbage Collect</source>
        <translation>Recolección de basura de &amp;Git</translation>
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
        <translation>Nueva limpieza</translation>
    </message>
    <message>
        <source>no name</source>
        <translation>sin nombre</translation>
    </message>
    <message>
        <source>no command</source>
        <translation>sin orden</translation>
    </message>
    <message>
        <source>Cleanup %1 has %2</source>
        <translation>Problema en la limpieza %1: %2</translation>
    </message>
</context>
<context>
    <name>varnelok::TDesktopLauncher</name>
    <message>
        <source>Cannot open &apos;%1&apos;: no file manager or program for it could be started</source>
        <translation>No se puede abrir «%1»: no se pudo iniciar ningún gestor de archivos ni programa para ello</translation>
    </message>
</context>
<context>
    <name>varnelok::TDiskCommands</name>
    <message>
        <source>No folder is open</source>
        <translation>No hay ninguna carpeta abierta</translation>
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
        <translation>sus bytes difieren de los de «%1»</translation>
    </message>
    <message>
        <source>it or &apos;%1&apos; changed or was replaced by another file since the search</source>
        <translation>este o «%1» cambió o fue sustituido por otro archivo desde la búsqueda</translation>
    </message>
    <message>
        <source>it and &apos;%1&apos; are names of one file</source>
        <translation>este y «%1» son nombres de un mismo archivo</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>A saved scan shows files as they were, and a search reads them as they are: use Update to scan the folder, then search it</source>
        <translation>Un análisis guardado muestra los archivos como eran, y una búsqueda los lee como son: use «Update» para analizar la carpeta y luego busque en ella</translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos;: %2</source>
        <translation>No se puede leer «%1»: %2</translation>
    </message>
    <message>
        <source>One copy stays where it is:</source>
        <translation>Una copia se queda donde está:</translation>
    </message>
    <message numerus="yes">
        <source>%n copies stay where they are:</source>
        <translation>
            <numerusform>%n copia se queda donde está:</numerusform>
            <numerusform>%n copias se quedan donde están:</numerusform>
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
        <translation>Todos los archivos de un grupo están marcados: deje sin marcar «%1» o una de sus copias</translation>
    </message>
    <message numerus="yes">
        <source>%Ln groups of identical files</source>
        <translation>
            <numerusform>%Ln grupo de archivos idénticos</numerusform>
            <numerusform>%Ln grupos de archivos idénticos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln archivo</numerusform>
            <numerusform>%Ln archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 in copies</source>
        <translation>%1 en copias</translation>
    </message>
    <message numerus="yes">
        <source>; %Ln left out:</source>
        <translation>
            <numerusform>; %Ln omitido:</numerusform>
            <numerusform>; %Ln omitidos:</numerusform>
        </translation>
    </message>
    <message>
        <source>changed</source>
        <translation>modificado</translation>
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
        <translation>No se puede actualizar «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot refresh &apos;%1&apos;: %2, so it is taken out of the tree</source>
        <translation>No se puede actualizar «%1»: %2; por eso se quita del árbol</translation>
    </message>
    <message>
        <source>not what the scan saw (%1 is there now), so nothing was moved to the trash</source>
        <translation>no es lo que vio el análisis (ahora hay %1), así que no se movió nada a la papelera</translation>
    </message>
    <message>
        <source>%1 is %2; &apos;%3&apos; was read again</source>
        <translation>%1 %2; «%3» se ha vuelto a leer</translation>
    </message>
    <message numerus="yes">
        <source>%n item could not be moved to the trash:</source>
        <translation>
            <numerusform>%n elemento no se pudo mover a la papelera:</numerusform>
            <numerusform>%n elementos no se pudieron mover a la papelera:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n items could not be moved to the trash:</source>
        <translation>
            <numerusform>%n elemento no se pudo mover a la papelera:</numerusform>
            <numerusform>%n elementos no se pudieron mover a la papelera:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>y %n más</numerusform>
            <numerusform>y %n más</numerusform>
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
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>Symbolic link</source>
        <translation>Enlace simbólico</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>, %1 names</source>
        <translation>, %1 nombres</translation>
    </message>
    <message>
        <source>, counted at another name</source>
        <translation>, contado con otro nombre</translation>
    </message>
    <message>
        <source>, excluded</source>
        <translation>, excluido</translation>
    </message>
    <message>
        <source>, not readable</source>
        <translation>, no legible</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconocida</translation>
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
    <name>varnelok::TFolderView</name>
    <message>
        <source>Folders</source>
        <translation>Carpetas</translation>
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
        <translation>No se puede iniciar el registro diario de %1: %2</translation>
    </message>
    <message>
        <source>Cannot stop the daily record of %1: %2</source>
        <translation>No se puede detener el registro diario de %1: %2</translation>
    </message>
    <message>
        <source>No scan of %1 is recorded; File &gt; Record History of This Folder records one every day</source>
        <translation>No hay ningún análisis de %1 registrado; File &gt; Registrar el historial de esta carpeta registra uno cada día</translation>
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
    <name>varnelok::TMainForm</name>
    <message>
        <source>the saved scan does not say why</source>
        <translation>el análisis guardado no indica el motivo</translation>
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
        <translation>en uso</translation>
    </message>
    <message>
        <source>unused</source>
        <translation>sin usar</translation>
    </message>
    <message>
        <source>as root: %1</source>
        <translation>como root: %1</translation>
    </message>
    <message>
        <source>move to the trash</source>
        <translation>mover a la papelera</translation>
    </message>
    <message>
        <source>only listed</source>
        <translation>solo listado</translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n coincidencia</numerusform>
            <numerusform>%n coincidencias</numerusform>
        </translation>
    </message>
    <message>
        <source> Nothing is freed here.</source>
        <translation> Aquí no se libera nada.</translation>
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
        <translation>Teñido según las reglas de espacio recuperable de esta máquina: los archivos mostrados están en otro lugar, y las reglas que leen el contenido de un archivo marcador no encuentran nada aquí.</translation>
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
        <translation>No se puede escribir «%1»: %2</translation>
    </message>
    <message>
        <source>This saved scan names its folder by a relative path, so where it lies on this computer is not known</source>
        <translation>Este análisis guardado nombra su carpeta con una ruta relativa, así que no se sabe dónde está en este equipo</translation>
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
        <translation>Patrón incorrecto «%1»: %2</translation>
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
    <message>
        <source>%1 free of %2</source>
        <translation>%1 libres de %2</translation>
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
        <translation>desconocido</translation>
    </message>
    <message>
        <source>(no extension)</source>
        <translation>(sin extensión)</translation>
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
    <message>
        <source>&amp;Disk</source>
        <translation>&amp;Disco</translation>
    </message>
</context>
<context>
    <name>varnelok::TSystemdTimer</name>
    <message>
        <source>%1 is not installed</source>
        <translation>%1 no está instalado</translation>
    </message>
    <message>
        <source>%1 did not answer</source>
        <translation>%1 no respondió</translation>
    </message>
    <message>
        <source>systemd-escape cannot name the timer of %1</source>
        <translation>systemd-escape no puede nombrar el temporizador de %1</translation>
    </message>
    <message>
        <source>systemctl failed</source>
        <translation>systemctl falló</translation>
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
    <message>
        <source>(entries too small to draw)</source>
        <translation>(entradas demasiado pequeñas para dibujarlas)</translation>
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
