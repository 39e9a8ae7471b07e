<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>EncoderWindow</name>
    <message>
        <source>Input Files</source>
        <translation>Archivos de entrada</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Añadir archivos</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>Añadir carpeta...</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Quitar seleccionados</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Quitar todos</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Formato de salida:</translation>
    </message>
    <message>
        <source>Audio Only (Extract/Convert)</source>
        <translation>Solo audio (extraer/convertir)</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Ajustes de audio</translation>
    </message>
    <message>
        <source>Audio Codec:</source>
        <translation>Códec de audio:</translation>
    </message>
    <message>
        <source>Bit Depth:</source>
        <translation>Profundidad de bits:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Tasa de muestreo:</translation>
    </message>
    <message>
        <source> kbps</source>
        <extracomment>The unit after a bitrate, with a space before it: &quot;192 kbps&quot;.</extracomment>
        <translation> kbps</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Tasa de bits de audio:</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Ajustes de vídeo</translation>
    </message>
    <message>
        <source>Video Codec:</source>
        <translation>Códec de vídeo:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>Tasa de bits de vídeo:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Anchura:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Altura:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Fotogramas/s:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Carpeta de salida:</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Start Encoding</source>
        <translation>Iniciar codificación</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Progress of the current file</source>
        <translation>Progreso del archivo actual</translation>
    </message>
    <message>
        <source>Progress of the batch</source>
        <translation>Progreso del lote</translation>
    </message>
    <message>
        <source>Keep cover art, tags and dates</source>
        <translation>Conservar carátula, etiquetas y fechas</translation>
    </message>
    <message>
        <source>Write ReplayGain tags</source>
        <translation>Escribir etiquetas ReplayGain</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>Quillmoth</name>
    <message>
        <source>Initializing...</source>
        <translation>Iniciando...</translation>
    </message>
    <message>
        <source>FFmpeg Not Found</source>
        <translation>No se encontró FFmpeg</translation>
    </message>
    <message>
        <source>FFmpeg is required but was not found.</source>
        <translation>Se necesita FFmpeg, pero no se ha encontrado.</translation>
    </message>
    <message>
        <source>Please install FFmpeg:

Option 1: Install via Homebrew
  brew install ffmpeg

Option 2: Bundle FFmpeg with the app
  Place ffmpeg in the Frameworks folder</source>
        <translation>Instale FFmpeg:

Opción 1: instalarlo con Homebrew
  brew install ffmpeg

Opción 2: incluir FFmpeg en la aplicación
  Coloque ffmpeg en la carpeta Frameworks</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversión terminada</translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>Convirtiendo 1 archivo</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>Convirtiendo %Ln archivo</numerusform>
            <numerusform>Convirtiendo %Ln archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the counts of a finished batch</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Show</source>
        <comment>the finished notification&apos;s button</comment>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <extracomment>The batch line&apos;s first part; the parts are joined by &quot; · &quot;.</extracomment>
        <translation>Archivo %L1 de %L2</translation>
    </message>
    <message>
        <source>the batch</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;12% of the batch&quot;.</extracomment>
        <translation>del lote</translation>
    </message>
    <message>
        <source>Paused</source>
        <comment>the batch line</comment>
        <translation>En pausa</translation>
    </message>
    <message numerus="yes">
        <source>%n converted</source>
        <extracomment>The counts after a batch, joined by &quot; · &quot; or &quot;, &quot;: &quot;118 converted · 2 failed · 1:02:03&quot;.</extracomment>
        <translation>
            <numerusform>%Ln convertido</numerusform>
            <numerusform>%Ln convertidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%Ln omitido</numerusform>
            <numerusform>%Ln omitidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%Ln fallido</numerusform>
            <numerusform>%Ln fallidos</numerusform>
        </translation>
    </message>
    <message>
        <source>cancelled</source>
        <comment>a batch&apos;s outcome, after the counts</comment>
        <extracomment>After the counts of a batch that was cancelled: &quot;3 converted · cancelled&quot;.</extracomment>
        <translation>cancelado</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>Cancelled by user</source>
        <comment>a file&apos;s result</comment>
        <translation>Cancelado por el usuario</translation>
    </message>
    <message>
        <source>Encoding timed out (over 1 hour)</source>
        <translation>Se agotó el tiempo de codificación (más de 1 hora)</translation>
    </message>
    <message>
        <source>FFmpeg executable could not be launched.</source>
        <translation>No se pudo iniciar el ejecutable de FFmpeg.</translation>
    </message>
    <message>
        <source>FFmpeg error: </source>
        <translation>Error de FFmpeg: </translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>Skipped: the output already exists</source>
        <translation>Omitido: el archivo de salida ya existe</translation>
    </message>
    <message>
        <source>Skipped: the output is up to date</source>
        <translation>Omitido: el archivo de salida está actualizado</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;40% of this file&quot;.</extracomment>
        <translation>de este archivo</translation>
    </message>
    <message>
        <source>Could not create folder %1: %2</source>
        <translation>No se pudo crear la carpeta %1: %2</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <extracomment>%1 is a time such as 1:05 or 1:02:03.</extracomment>
        <translation>%1 transcurrido</translation>
    </message>
    <message>
        <source>%1% of %2</source>
        <extracomment>%1 is a whole percentage; %2 is &quot;the batch&quot; or &quot;this file&quot;.</extracomment>
        <translation>%L1% %2</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <extracomment>An estimate of the time left, in seconds, minutes or hours.</extracomment>
        <translation>aprox. %L1 s para terminar</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>aprox. %L1 min para terminar</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>aprox. %L1 h para terminar</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>aprox. %L1 h %L2 min para terminar</translation>
    </message>
    <message>
        <source>Could not write in folder %1: %2</source>
        <translation>No se pudo escribir en la carpeta %1: %2</translation>
    </message>
    <message>
        <source>Could not put the finished file in place: %1</source>
        <translation>No se pudo colocar el archivo terminado en su sitio: %1</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>A frame rate, width or height choice: the input&apos;s own is kept.</extracomment>
        <translation>Sin cambios</translation>
    </message>
    <message>
        <source>(Same as input)</source>
        <extracomment>Shown as the output folder when none is chosen: each output goes beside its input.</extracomment>
        <translation>(La misma que la entrada)</translation>
    </message>
    <message>
        <source>Select Media Files</source>
        <translation>Seleccionar archivos multimedia</translation>
    </message>
    <message>
        <source>Media Files</source>
        <translation>Archivos multimedia</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Seleccionar carpeta de salida</translation>
    </message>
    <message>
        <source>Select a Folder to Add</source>
        <translation>Seleccionar una carpeta para añadir</translation>
    </message>
    <message>
        <source>No Files</source>
        <translation>No hay archivos</translation>
    </message>
    <message>
        <source>Please add files to encode.</source>
        <translation>Añada archivos para codificar.</translation>
    </message>
    <message numerus="yes">
        <source>Starting batch encode of %n file(s)...</source>
        <translation>
            <numerusform>Iniciando la codificación por lotes de %Ln archivo...</numerusform>
            <numerusform>Iniciando la codificación por lotes de %Ln archivos...</numerusform>
        </translation>
    </message>
    <message>
        <source>Note: VP9/WebM encoding can be slow. Please be patient.</source>
        <translation>Nota: la codificación VP9/WebM puede ser lenta. Tenga paciencia.</translation>
    </message>
    <message>
        <source>Cancelling encoding...</source>
        <translation>Cancelando la codificación...</translation>
    </message>
    <message>
        <source>Encoding file %1/%2: %3</source>
        <translation>Codificando archivo %L1/%L2: %3</translation>
    </message>
    <message>
        <source>--- Starting file %1/%2: %3 ---</source>
        <translation>--- Iniciando archivo %L1/%L2: %3 ---</translation>
    </message>
    <message>
        <source>Completed %1/%2 files</source>
        <translation>Completados %L1/%L2 archivos</translation>
    </message>
    <message>
        <source>Encoding complete!</source>
        <translation>¡Codificación completada!</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>All encoding jobs finished!</source>
        <translation>¡Han terminado todas las tareas de codificación!</translation>
    </message>
    <message>
        <source>Output Clash</source>
        <translation>Conflicto de salida</translation>
    </message>
    <message numerus="yes">
        <source>Nothing was started: %n output file(s) would overwrite an input or another file&apos;s output.

%1

Remove or rename those entries, or choose another output folder.</source>
        <translation>
            <numerusform>No se ha iniciado nada: %Ln archivo de salida sobrescribiría una entrada o la salida de otro archivo.

%1

Quite o cambie el nombre de esas entradas, o elija otra carpeta de salida.</numerusform>
            <numerusform>No se ha iniciado nada: %Ln archivos de salida sobrescribirían una entrada o la salida de otro archivo.

%1

Quite o cambie el nombre de esas entradas, o elija otra carpeta de salida.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 would be written from both %2 and %3</source>
        <translation>%1 se escribiría a partir de %2 y también de %3</translation>
    </message>
    <message numerus="yes">
        <source>...and %n more</source>
        <translation>
            <numerusform>...y %Ln más</numerusform>
            <numerusform>...y %Ln más</numerusform>
        </translation>
    </message>
    <message>
        <source>Encoding could not start: the system would not create a worker thread.</source>
        <translation>No se pudo iniciar la codificación: el sistema no ha creado un hilo de trabajo.</translation>
    </message>
    <message>
        <source>Waiting for the files being added to the list…</source>
        <translation>Esperando a los archivos que se están añadiendo a la lista…</translation>
    </message>
    <message>
        <source>Some Files Were Left Out</source>
        <translation>Se han omitido algunos archivos</translation>
    </message>
    <message>
        <source>Existing outputs:</source>
        <translation>Si la salida ya existe:</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>Sobrescribir</translation>
    </message>
    <message>
        <source>Skip</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>Overwrite if older</source>
        <extracomment>A choice for an output file that exists already: only when older than its input.</extracomment>
        <translation>Sobrescribir si es más antigua</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>When done:</source>
        <translation>Al terminar:</translation>
    </message>
    <message>
        <source>Do nothing</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>No hacer nada</translation>
    </message>
    <message>
        <source>Quit Quillmoth</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>Salir de Quillmoth</translation>
    </message>
    <message>
        <source>Suspend</source>
        <extracomment>What happens when a batch is done: the computer is put to sleep.</extracomment>
        <translation>Suspender</translation>
    </message>
    <message>
        <source>Power off</source>
        <extracomment>What happens when a batch is done: the computer is shut down.</extracomment>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>The system does not let this session suspend the computer</source>
        <translation>El sistema no permite que esta sesión suspenda el equipo</translation>
    </message>
    <message>
        <source>The system does not let this session power off the computer</source>
        <translation>El sistema no permite que esta sesión apague el equipo</translation>
    </message>
    <message>
        <source>Quitting Quillmoth in %1 s</source>
        <translation>Quillmoth se cerrará en %L1 s</translation>
    </message>
    <message>
        <source>Suspending in %1 s</source>
        <translation>Se suspenderá en %L1 s</translation>
    </message>
    <message>
        <source>Powering off in %1 s</source>
        <translation>Se apagará en %L1 s</translation>
    </message>
    <message>
        <source>Encoding could not start</source>
        <translation>No se pudo iniciar la codificación</translation>
    </message>
    <message>
        <source>Adding files from %1… %2 found</source>
        <translation>Añadiendo archivos de %1… %2 encontrados</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>No se pudo leer 1 carpeta</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>No se pudo leer %Ln carpeta</numerusform>
            <numerusform>No se pudieron leer %Ln carpetas</numerusform>
        </translation>
    </message>
    <message>
        <source>1 name could not be read</source>
        <translation>No se pudo leer 1 nombre</translation>
    </message>
    <message numerus="yes">
        <source>%n names could not be read</source>
        <translation>
            <numerusform>No se pudo leer %Ln nombre</numerusform>
            <numerusform>No se pudieron leer %Ln nombres</numerusform>
        </translation>
    </message>
    <message>
        <source>No media files found in %1</source>
        <translation>No se encontraron archivos multimedia en %1</translation>
    </message>
    <message>
        <source>Waiting</source>
        <comment>a file&apos;s state</comment>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Converting</source>
        <comment>a file&apos;s state</comment>
        <translation>Convirtiendo</translation>
    </message>
    <message>
        <source>Converted</source>
        <comment>a file&apos;s state</comment>
        <translation>Convertido</translation>
    </message>
    <message>
        <source>Skipped</source>
        <comment>a file&apos;s state</comment>
        <translation>Omitido</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <comment>a file&apos;s state</comment>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <comment>a file&apos;s state</comment>
        <translation>Falló: %1</translation>
    </message>
    <message>
        <source>These folders could not be read:</source>
        <translation>No se pudieron leer estas carpetas:</translation>
    </message>
    <message>
        <source>These names are not valid in the system&apos;s encoding (rename them to add them):</source>
        <translation>Estos nombres no son válidos en la codificación del sistema (cámbieles el nombre para añadirlos):</translation>
    </message>
    <message>
        <source>Cover art not kept: %1 files cannot hold it</source>
        <translation>Carátula no conservada: los archivos %1 no pueden contenerla</translation>
    </message>
    <message>
        <source>Tags not kept: %1 files cannot hold them</source>
        <translation>Etiquetas no conservadas: los archivos %1 no pueden contenerlas</translation>
    </message>
    <message>
        <source>The input is a folder, not a file</source>
        <translation>La entrada es una carpeta, no un archivo</translation>
    </message>
    <message>
        <source>The input is a named pipe, which would hold the batch until something writes to it</source>
        <translation>La entrada es una tubería con nombre, que detendría el lote hasta que algo escriba en ella</translation>
    </message>
    <message>
        <source>The input is a device or a socket, not a file</source>
        <translation>La entrada es un dispositivo o un socket, no un archivo</translation>
    </message>
    <message>
        <source>The output&apos;s name is too long for the disk it goes on: %1 bytes, where the disk allows %2</source>
        <translation>El nombre de la salida es demasiado largo para su disco: %1 bytes, y el disco admite %2</translation>
    </message>
    <message>
        <source>Not converted</source>
        <comment>a file&apos;s state, after a cancel</comment>
        <translation>No convertido</translation>
    </message>
    <message>
        <source>The entry %1 is the output of the entry %2</source>
        <translation>La entrada %1 es la salida de la entrada %2</translation>
    </message>
    <message>
        <source>1 file at once</source>
        <extracomment>The line under the status line while several files convert at once.</extracomment>
        <translation>1 archivo a la vez</translation>
    </message>
    <message numerus="yes">
        <source>%n files at once</source>
        <translation>
            <numerusform>%Ln archivo a la vez</numerusform>
            <numerusform>%Ln archivos a la vez</numerusform>
        </translation>
    </message>
    <message>
        <source>Tags and cover art could not be written into the converted file</source>
        <translation>No se pudieron escribir las etiquetas ni la carátula en el archivo convertido</translation>
    </message>
    <message>
        <source>Converting, %1%</source>
        <comment>a file&apos;s state with its share done</comment>
        <translation>Convirtiendo, %L1%</translation>
    </message>
    <message>
        <source>Files at once:</source>
        <extracomment>How many files convert at the same time.</extracomment>
        <translation>Archivos a la vez:</translation>
    </message>
    <message>
        <source>These settings cannot work: %1</source>
        <extracomment>Beside Start: FFmpeg, tried on a moment of generated sound, refused the chosen settings; %1 is FFmpeg&apos;s own line, in English.</extracomment>
        <translation>Estos ajustes no pueden funcionar: %1</translation>
    </message>
    <message>
        <source>Output Disk Full</source>
        <translation>Disco de salida lleno</translation>
    </message>
    <message>
        <source>The disk that holds %1 is full, so the batch is paused.</source>
        <translation>El disco que contiene %1 está lleno, así que el lote está en pausa.</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from the size of its input).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>El siguiente archivo, %1, necesita allí unos %2 de espacio libre (una estimación a partir del tamaño de su entrada).</translation>
    </message>
    <message>
        <source>Its existing output is replaced only once the new one is complete, so until then the disk must hold both.</source>
        <translation>Su salida existente solo se reemplaza cuando la nueva está completa, así que hasta entonces el disco debe contener ambas.</translation>
    </message>
    <message>
        <source>Make room on the disk, then press Resume to go on.</source>
        <translation>Libere espacio en el disco y pulse «Reanudar» para continuar.</translation>
    </message>
    <message>
        <source>Last Batch Cut Short</source>
        <translation>El último lote quedó a medias</translation>
    </message>
    <message>
        <source>The last batch ended before these outputs were finished, and their unfinished files have been removed:

%1

To convert what is missing, list the files again and choose &quot;Existing outputs: Skip&quot;: the outputs already there are left as they are.</source>
        <translation>El último lote terminó antes de que estas salidas estuvieran listas, y se han eliminado sus archivos sin terminar:

%1

Para convertir lo que falta, vuelva a añadir los archivos y elija «Si la salida ya existe: Omitir»: las salidas que ya existen se dejan como están.</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from its length and the output&apos;s bit rate).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>El siguiente archivo, %1, necesita allí unos %2 de espacio libre (estimación a partir de su duración y la tasa de bits de la salida).</translation>
    </message>
    <message>
        <source>ReplayGain not written: the converted file could not be measured</source>
        <translation>ReplayGain no escrito: no se pudo medir el archivo convertido</translation>
    </message>
    <message>
        <source>ReplayGain tags could not be written into the converted file</source>
        <translation>No se pudieron escribir las etiquetas ReplayGain en el archivo convertido</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album failed</source>
        <translation>Ganancia de álbum no escrita: falló un archivo de este álbum</translation>
    </message>
    <message>
        <source>Album gain not written: the batch was cancelled before this album was done</source>
        <translation>Ganancia de álbum no escrita: el lote se canceló antes de terminar este álbum</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album could not be measured</source>
        <translation>Ganancia de álbum no escrita: no se pudo medir un archivo de este álbum</translation>
    </message>
    <message>
        <source>Album gain could not be written into the output</source>
        <translation>No se pudo escribir la ganancia de álbum en la salida</translation>
    </message>
    <message>
        <source>ReplayGain not written: %1 files cannot hold it</source>
        <translation>ReplayGain no escrito: los archivos %1 no pueden contenerlo</translation>
    </message>
    <message>
        <source>Could not write the tags into the converted file: %1</source>
        <translation>No se pudieron escribir las etiquetas en el archivo convertido: %1</translation>
    </message>
</context>
</TS>
