<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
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
</TS>
