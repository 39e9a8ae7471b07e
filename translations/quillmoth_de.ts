<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>EncoderWindow</name>
    <message>
        <source>Input Files</source>
        <translation>Eingabedateien</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>Ordner hinzufügen …</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Auswahl entfernen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Ausgabeformat:</translation>
    </message>
    <message>
        <source>Audio Only (Extract/Convert)</source>
        <translation>Nur Tonspur (extrahieren/konvertieren)</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Audioeinstellungen</translation>
    </message>
    <message>
        <source>Audio Codec:</source>
        <translation>Audiocodec:</translation>
    </message>
    <message>
        <source>Bit Depth:</source>
        <translation>Bittiefe:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source> kbps</source>
        <extracomment>The unit after a bitrate, with a space before it: &quot;192 kbps&quot;.</extracomment>
        <translation> kbit/s</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Audiobitrate:</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Videoeinstellungen</translation>
    </message>
    <message>
        <source>Video Codec:</source>
        <translation>Videocodec:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>Videobitrate:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen …</translation>
    </message>
    <message>
        <source>Start Encoding</source>
        <translation>Konvertierung starten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Progress of the current file</source>
        <translation>Fortschritt der aktuellen Datei</translation>
    </message>
    <message>
        <source>Progress of the batch</source>
        <translation>Gesamtfortschritt</translation>
    </message>
    <message>
        <source>Keep cover art, tags and dates</source>
        <translation>Cover, Tags und Daten behalten</translation>
    </message>
    <message>
        <source>Write ReplayGain tags</source>
        <translation>ReplayGain-Tags schreiben</translation>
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
        <translation>Initialisierung …</translation>
    </message>
    <message>
        <source>FFmpeg Not Found</source>
        <translation>FFmpeg nicht gefunden</translation>
    </message>
    <message>
        <source>FFmpeg is required but was not found.</source>
        <translation>FFmpeg wird benötigt, wurde aber nicht gefunden.</translation>
    </message>
    <message>
        <source>Please install FFmpeg:

Option 1: Install via Homebrew
  brew install ffmpeg

Option 2: Bundle FFmpeg with the app
  Place ffmpeg in the Frameworks folder</source>
        <translation>Bitte installieren Sie FFmpeg:

Möglichkeit 1: Installation über Homebrew
  brew install ffmpeg

Möglichkeit 2: FFmpeg mit der App ausliefern
  ffmpeg in den Ordner „Frameworks“ legen</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Konvertierung abgeschlossen</translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>1 Datei wird konvertiert</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>%Ln Datei wird konvertiert</numerusform>
            <numerusform>%Ln Dateien werden konvertiert</numerusform>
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
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <extracomment>The batch line&apos;s first part; the parts are joined by &quot; · &quot;.</extracomment>
        <translation>Datei %L1 von %L2</translation>
    </message>
    <message>
        <source>the batch</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;12% of the batch&quot;.</extracomment>
        <translation>insgesamt</translation>
    </message>
    <message>
        <source>Paused</source>
        <comment>the batch line</comment>
        <translation>Angehalten</translation>
    </message>
    <message numerus="yes">
        <source>%n converted</source>
        <extracomment>The counts after a batch, joined by &quot; · &quot; or &quot;, &quot;: &quot;118 converted · 2 failed · 1:02:03&quot;.</extracomment>
        <translation>
            <numerusform>%Ln konvertiert</numerusform>
            <numerusform>%Ln konvertiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%Ln übersprungen</numerusform>
            <numerusform>%Ln übersprungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%Ln fehlgeschlagen</numerusform>
            <numerusform>%Ln fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message>
        <source>cancelled</source>
        <comment>a batch&apos;s outcome, after the counts</comment>
        <extracomment>After the counts of a batch that was cancelled: &quot;3 converted · cancelled&quot;.</extracomment>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolgreich</translation>
    </message>
    <message>
        <source>Cancelled by user</source>
        <comment>a file&apos;s result</comment>
        <translation>Vom Benutzer abgebrochen</translation>
    </message>
    <message>
        <source>Encoding timed out (over 1 hour)</source>
        <translation>Zeitüberschreitung bei der Konvertierung (über 1 Stunde)</translation>
    </message>
    <message>
        <source>FFmpeg executable could not be launched.</source>
        <translation>Das FFmpeg-Programm konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>FFmpeg error: </source>
        <translation>FFmpeg-Fehler: </translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Skipped: the output already exists</source>
        <translation>Übersprungen: Die Ausgabedatei existiert bereits</translation>
    </message>
    <message>
        <source>Skipped: the output is up to date</source>
        <translation>Übersprungen: Die Ausgabedatei ist aktuell</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;40% of this file&quot;.</extracomment>
        <translation>dieser Datei</translation>
    </message>
    <message>
        <source>Could not create folder %1: %2</source>
        <translation>Ordner %1 konnte nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <extracomment>%1 is a time such as 1:05 or 1:02:03.</extracomment>
        <translation>%1 vergangen</translation>
    </message>
    <message>
        <source>%1% of %2</source>
        <extracomment>%1 is a whole percentage; %2 is &quot;the batch&quot; or &quot;this file&quot;.</extracomment>
        <translation>%L1&#xa0;% %2</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <extracomment>An estimate of the time left, in seconds, minutes or hours.</extracomment>
        <translation>noch etwa %L1 s</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>noch etwa %L1 Min.</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>noch etwa %L1 Std.</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>noch etwa %L1 Std. %L2 Min.</translation>
    </message>
    <message>
        <source>Could not write in folder %1: %2</source>
        <translation>In den Ordner %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Could not put the finished file in place: %1</source>
        <translation>Die fertige Datei konnte nicht an ihren Platz verschoben werden: %1</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>A frame rate, width or height choice: the input&apos;s own is kept.</extracomment>
        <translation>Unverändert</translation>
    </message>
    <message>
        <source>(Same as input)</source>
        <extracomment>Shown as the output folder when none is chosen: each output goes beside its input.</extracomment>
        <translation>(Wie Eingabe)</translation>
    </message>
    <message>
        <source>Select Media Files</source>
        <translation>Mediendateien auswählen</translation>
    </message>
    <message>
        <source>Media Files</source>
        <translation>Mediendateien</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Ausgabeordner auswählen</translation>
    </message>
    <message>
        <source>Select a Folder to Add</source>
        <translation>Hinzuzufügenden Ordner auswählen</translation>
    </message>
    <message>
        <source>No Files</source>
        <translation>Keine Dateien</translation>
    </message>
    <message>
        <source>Please add files to encode.</source>
        <translation>Bitte fügen Sie Dateien zum Konvertieren hinzu.</translation>
    </message>
    <message numerus="yes">
        <source>Starting batch encode of %n file(s)...</source>
        <translation>
            <numerusform>Stapelkonvertierung von %Ln Datei wird gestartet …</numerusform>
            <numerusform>Stapelkonvertierung von %Ln Dateien wird gestartet …</numerusform>
        </translation>
    </message>
    <message>
        <source>Note: VP9/WebM encoding can be slow. Please be patient.</source>
        <translation>Hinweis: Die Konvertierung nach VP9/WebM kann langsam sein. Bitte haben Sie Geduld.</translation>
    </message>
    <message>
        <source>Cancelling encoding...</source>
        <translation>Konvertierung wird abgebrochen …</translation>
    </message>
    <message>
        <source>Encoding file %1/%2: %3</source>
        <translation>Datei %L1/%L2 wird konvertiert: %3</translation>
    </message>
    <message>
        <source>--- Starting file %1/%2: %3 ---</source>
        <translation>--- Datei %L1/%L2 wird gestartet: %3 ---</translation>
    </message>
    <message>
        <source>Completed %1/%2 files</source>
        <translation>%L1/%L2 Dateien abgeschlossen</translation>
    </message>
    <message>
        <source>Encoding complete!</source>
        <translation>Konvertierung abgeschlossen!</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>All encoding jobs finished!</source>
        <translation>Alle Konvertierungsaufträge sind abgeschlossen!</translation>
    </message>
    <message>
        <source>Output Clash</source>
        <translation>Ausgabekonflikt</translation>
    </message>
    <message numerus="yes">
        <source>Nothing was started: %n output file(s) would overwrite an input or another file&apos;s output.

%1

Remove or rename those entries, or choose another output folder.</source>
        <translation>
            <numerusform>Es wurde nichts gestartet: %Ln Ausgabedatei würde eine Eingabedatei oder die Ausgabe einer anderen Datei überschreiben.

%1

Entfernen Sie diese Einträge, benennen Sie sie um oder wählen Sie einen anderen Ausgabeordner.</numerusform>
            <numerusform>Es wurde nichts gestartet: %Ln Ausgabedateien würden eine Eingabedatei oder die Ausgabe einer anderen Datei überschreiben.

%1

Entfernen Sie diese Einträge, benennen Sie sie um oder wählen Sie einen anderen Ausgabeordner.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 would be written from both %2 and %3</source>
        <translation>%1 würde sowohl von %2 als auch von %3 geschrieben werden</translation>
    </message>
    <message numerus="yes">
        <source>...and %n more</source>
        <translation>
            <numerusform>… und %Ln weitere</numerusform>
            <numerusform>… und %Ln weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Encoding could not start: the system would not create a worker thread.</source>
        <translation>Die Konvertierung konnte nicht starten: Das System hat keinen Arbeitsthread erstellt.</translation>
    </message>
    <message>
        <source>Waiting for the files being added to the list…</source>
        <translation>Warten, bis alle Dateien zur Liste hinzugefügt sind …</translation>
    </message>
    <message>
        <source>Some Files Were Left Out</source>
        <translation>Einige Dateien wurden ausgelassen</translation>
    </message>
    <message>
        <source>Existing outputs:</source>
        <translation>Vorhandene Ausgaben:</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Skip</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Overwrite if older</source>
        <extracomment>A choice for an output file that exists already: only when older than its input.</extracomment>
        <translation>Überschreiben, wenn älter</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>When done:</source>
        <translation>Nach Abschluss:</translation>
    </message>
    <message>
        <source>Do nothing</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>Nichts tun</translation>
    </message>
    <message>
        <source>Quit Quillmoth</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>Quillmoth beenden</translation>
    </message>
    <message>
        <source>Suspend</source>
        <extracomment>What happens when a batch is done: the computer is put to sleep.</extracomment>
        <translation>Bereitschaft</translation>
    </message>
    <message>
        <source>Power off</source>
        <extracomment>What happens when a batch is done: the computer is shut down.</extracomment>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>The system does not let this session suspend the computer</source>
        <translation>Das System erlaubt dieser Sitzung nicht, den Rechner in Bereitschaft zu versetzen</translation>
    </message>
    <message>
        <source>The system does not let this session power off the computer</source>
        <translation>Das System erlaubt dieser Sitzung nicht, den Rechner auszuschalten</translation>
    </message>
    <message>
        <source>Quitting Quillmoth in %1 s</source>
        <translation>Quillmoth wird in %L1 s beendet</translation>
    </message>
    <message>
        <source>Suspending in %1 s</source>
        <translation>Bereitschaft in %L1 s</translation>
    </message>
    <message>
        <source>Powering off in %1 s</source>
        <translation>Ausschalten in %L1 s</translation>
    </message>
    <message>
        <source>Encoding could not start</source>
        <translation>Konvertierung konnte nicht starten</translation>
    </message>
    <message>
        <source>Adding files from %1… %2 found</source>
        <translation>Dateien aus %1 werden hinzugefügt … %2 gefunden</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>1 Ordner konnte nicht gelesen werden</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>%Ln Ordner konnte nicht gelesen werden</numerusform>
            <numerusform>%Ln Ordner konnten nicht gelesen werden</numerusform>
        </translation>
    </message>
    <message>
        <source>1 name could not be read</source>
        <translation>1 Name konnte nicht gelesen werden</translation>
    </message>
    <message numerus="yes">
        <source>%n names could not be read</source>
        <translation>
            <numerusform>%Ln Name konnte nicht gelesen werden</numerusform>
            <numerusform>%Ln Namen konnten nicht gelesen werden</numerusform>
        </translation>
    </message>
    <message>
        <source>No media files found in %1</source>
        <translation>Keine Mediendateien in %1 gefunden</translation>
    </message>
    <message>
        <source>Waiting</source>
        <comment>a file&apos;s state</comment>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Converting</source>
        <comment>a file&apos;s state</comment>
        <translation>Wird konvertiert</translation>
    </message>
    <message>
        <source>Converted</source>
        <comment>a file&apos;s state</comment>
        <translation>Konvertiert</translation>
    </message>
    <message>
        <source>Skipped</source>
        <comment>a file&apos;s state</comment>
        <translation>Übersprungen</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <comment>a file&apos;s state</comment>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <comment>a file&apos;s state</comment>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>These folders could not be read:</source>
        <translation>Diese Ordner konnten nicht gelesen werden:</translation>
    </message>
    <message>
        <source>These names are not valid in the system&apos;s encoding (rename them to add them):</source>
        <translation>Diese Namen sind in der Zeichenkodierung des Systems ungültig (benennen Sie sie um, um sie hinzuzufügen):</translation>
    </message>
    <message>
        <source>Cover art not kept: %1 files cannot hold it</source>
        <translation>Cover nicht behalten: %1-Dateien können keines aufnehmen</translation>
    </message>
    <message>
        <source>Tags not kept: %1 files cannot hold them</source>
        <translation>Tags nicht behalten: %1-Dateien können keine aufnehmen</translation>
    </message>
    <message>
        <source>The input is a folder, not a file</source>
        <translation>Die Eingabe ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>The input is a named pipe, which would hold the batch until something writes to it</source>
        <translation>Die Eingabe ist eine benannte Pipe, die den Stapel anhalten würde, bis etwas in sie schreibt</translation>
    </message>
    <message>
        <source>The input is a device or a socket, not a file</source>
        <translation>Die Eingabe ist ein Gerät oder ein Socket, keine Datei</translation>
    </message>
    <message>
        <source>The output&apos;s name is too long for the disk it goes on: %1 bytes, where the disk allows %2</source>
        <translation>Der Name der Ausgabe ist zu lang für ihr Laufwerk: %1 Bytes, das Laufwerk erlaubt %2</translation>
    </message>
    <message>
        <source>Not converted</source>
        <comment>a file&apos;s state, after a cancel</comment>
        <translation>Nicht umgewandelt</translation>
    </message>
    <message>
        <source>The entry %1 is the output of the entry %2</source>
        <translation>Der Eintrag %1 ist die Ausgabe des Eintrags %2</translation>
    </message>
    <message>
        <source>1 file at once</source>
        <extracomment>The line under the status line while several files convert at once.</extracomment>
        <translation>1 Datei gleichzeitig</translation>
    </message>
    <message numerus="yes">
        <source>%n files at once</source>
        <translation>
            <numerusform>%Ln Datei gleichzeitig</numerusform>
            <numerusform>%Ln Dateien gleichzeitig</numerusform>
        </translation>
    </message>
    <message>
        <source>Tags and cover art could not be written into the converted file</source>
        <translation>Tags und Cover konnten nicht in die umgewandelte Datei geschrieben werden</translation>
    </message>
    <message>
        <source>Converting, %1%</source>
        <comment>a file&apos;s state with its share done</comment>
        <translation>Wird konvertiert, %L1&#xa0;%</translation>
    </message>
    <message>
        <source>Files at once:</source>
        <extracomment>How many files convert at the same time.</extracomment>
        <translation>Dateien gleichzeitig:</translation>
    </message>
    <message>
        <source>These settings cannot work: %1</source>
        <extracomment>Beside Start: FFmpeg, tried on a moment of generated sound, refused the chosen settings; %1 is FFmpeg&apos;s own line, in English.</extracomment>
        <translation>Diese Einstellungen können nicht funktionieren: %1</translation>
    </message>
    <message>
        <source>Output Disk Full</source>
        <translation>Ausgabedatenträger voll</translation>
    </message>
    <message>
        <source>The disk that holds %1 is full, so the batch is paused.</source>
        <translation>Der Datenträger mit %1 ist voll, daher ist der Stapel angehalten.</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from the size of its input).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>Die nächste Datei, %1, braucht dort etwa %2 freien Platz (geschätzt aus der Größe ihrer Eingabe).</translation>
    </message>
    <message>
        <source>Its existing output is replaced only once the new one is complete, so until then the disk must hold both.</source>
        <translation>Seine vorhandene Ausgabe wird erst ersetzt, wenn die neue fertig ist; bis dahin muss der Datenträger beide fassen.</translation>
    </message>
    <message>
        <source>Make room on the disk, then press Resume to go on.</source>
        <translation>Schaffen Sie Platz auf dem Datenträger und klicken Sie dann auf „Fortsetzen“.</translation>
    </message>
    <message>
        <source>Last Batch Cut Short</source>
        <translation>Letzter Stapel abgebrochen</translation>
    </message>
    <message>
        <source>The last batch ended before these outputs were finished, and their unfinished files have been removed:

%1

To convert what is missing, list the files again and choose &quot;Existing outputs: Skip&quot;: the outputs already there are left as they are.</source>
        <translation>Der letzte Stapel endete, bevor diese Ausgaben fertig waren; ihre unfertigen Dateien wurden entfernt:

%1

Um das Fehlende umzuwandeln, die Dateien erneut hinzufügen und „Vorhandene Ausgaben: Überspringen“ wählen: Bereits vorhandene Ausgaben bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from its length and the output&apos;s bit rate).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>Die nächste Datei, %1, braucht dort etwa %2 freien Platz (geschätzt aus ihrer Länge und der Bitrate der Ausgabe).</translation>
    </message>
    <message>
        <source>ReplayGain not written: the converted file could not be measured</source>
        <translation>ReplayGain nicht geschrieben: Die umgewandelte Datei konnte nicht gemessen werden</translation>
    </message>
    <message>
        <source>ReplayGain tags could not be written into the converted file</source>
        <translation>ReplayGain-Tags konnten nicht in die umgewandelte Datei geschrieben werden</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album failed</source>
        <translation>Album-Gain nicht geschrieben: Eine Datei dieses Albums ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Album gain not written: the batch was cancelled before this album was done</source>
        <translation>Album-Gain nicht geschrieben: Der Stapel wurde abgebrochen, bevor dieses Album fertig war</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album could not be measured</source>
        <translation>Album-Gain nicht geschrieben: Eine Datei dieses Albums konnte nicht gemessen werden</translation>
    </message>
    <message>
        <source>Album gain could not be written into the output</source>
        <translation>Album-Gain konnte nicht in die Ausgabe geschrieben werden</translation>
    </message>
    <message>
        <source>ReplayGain not written: %1 files cannot hold it</source>
        <translation>ReplayGain nicht geschrieben: %1-Dateien können es nicht aufnehmen</translation>
    </message>
    <message>
        <source>Could not write the tags into the converted file: %1</source>
        <translation>Die Tags konnten nicht in die umgewandelte Datei geschrieben werden: %1</translation>
    </message>
</context>
</TS>
