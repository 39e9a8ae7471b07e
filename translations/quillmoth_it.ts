<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>EncoderWindow</name>
    <message>
        <source>Input Files</source>
        <translation>File in ingresso</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Avanzamento</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Aggiungi file</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>Aggiungi cartella...</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Rimuovi selezionati</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Svuota elenco</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Formato di uscita:</translation>
    </message>
    <message>
        <source>Audio Only (Extract/Convert)</source>
        <translation>Solo audio (estrai/converti)</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Impostazioni audio</translation>
    </message>
    <message>
        <source>Audio Codec:</source>
        <translation>Codec audio:</translation>
    </message>
    <message>
        <source>Bit Depth:</source>
        <translation>Profondità di bit:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Campionamento:</translation>
    </message>
    <message>
        <source> kbps</source>
        <extracomment>The unit after a bitrate, with a space before it: &quot;192 kbps&quot;.</extracomment>
        <translation> kbps</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Velocità in bit audio:</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Impostazioni video</translation>
    </message>
    <message>
        <source>Video Codec:</source>
        <translation>Codec video:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>Velocità in bit video:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Larghezza:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Altezza:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Fotogrammi/s:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Uscita</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Cartella di uscita:</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>Cartella di uscita</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>Start Encoding</source>
        <translation>Avvia codifica</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Progress of the current file</source>
        <translation>Avanzamento del file corrente</translation>
    </message>
    <message>
        <source>Progress of the batch</source>
        <translation>Avanzamento del lotto</translation>
    </message>
    <message>
        <source>Keep cover art, tags and dates</source>
        <translation>Mantieni copertina, tag e date</translation>
    </message>
    <message>
        <source>Write ReplayGain tags</source>
        <translation>Scrivi i tag ReplayGain</translation>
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
        <translation>Inizializzazione...</translation>
    </message>
    <message>
        <source>FFmpeg Not Found</source>
        <translation>FFmpeg non trovato</translation>
    </message>
    <message>
        <source>FFmpeg is required but was not found.</source>
        <translation>FFmpeg è necessario, ma non è stato trovato.</translation>
    </message>
    <message>
        <source>Please install FFmpeg:

Option 1: Install via Homebrew
  brew install ffmpeg

Option 2: Bundle FFmpeg with the app
  Place ffmpeg in the Frameworks folder</source>
        <translation>Installa FFmpeg:

Opzione 1: installalo tramite Homebrew
  brew install ffmpeg

Opzione 2: includi FFmpeg nell&apos;applicazione
  Metti ffmpeg nella cartella Frameworks</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversione terminata</translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>Conversione di 1 file</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>Conversione di %Ln file</numerusform>
            <numerusform>Conversione di %Ln file</numerusform>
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
        <translation>Mostra</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <extracomment>The batch line&apos;s first part; the parts are joined by &quot; · &quot;.</extracomment>
        <translation>File %L1 di %L2</translation>
    </message>
    <message>
        <source>the batch</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;12% of the batch&quot;.</extracomment>
        <translation>del lotto</translation>
    </message>
    <message>
        <source>Paused</source>
        <comment>the batch line</comment>
        <translation>In pausa</translation>
    </message>
    <message numerus="yes">
        <source>%n converted</source>
        <extracomment>The counts after a batch, joined by &quot; · &quot; or &quot;, &quot;: &quot;118 converted · 2 failed · 1:02:03&quot;.</extracomment>
        <translation>
            <numerusform>%Ln convertito</numerusform>
            <numerusform>%Ln convertiti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%Ln saltato</numerusform>
            <numerusform>%Ln saltati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%Ln non riuscito</numerusform>
            <numerusform>%Ln non riusciti</numerusform>
        </translation>
    </message>
    <message>
        <source>cancelled</source>
        <comment>a batch&apos;s outcome, after the counts</comment>
        <extracomment>After the counts of a batch that was cancelled: &quot;3 converted · cancelled&quot;.</extracomment>
        <translation>annullato</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Riuscito</translation>
    </message>
    <message>
        <source>Cancelled by user</source>
        <comment>a file&apos;s result</comment>
        <translation>Annullato dall&apos;utente</translation>
    </message>
    <message>
        <source>Encoding timed out (over 1 hour)</source>
        <translation>Tempo scaduto per la codifica (oltre 1 ora)</translation>
    </message>
    <message>
        <source>FFmpeg executable could not be launched.</source>
        <translation>Impossibile avviare l&apos;eseguibile di FFmpeg.</translation>
    </message>
    <message>
        <source>FFmpeg error: </source>
        <translation>Errore di FFmpeg: </translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Errore sconosciuto</translation>
    </message>
    <message>
        <source>Skipped: the output already exists</source>
        <translation>Saltato: il file di uscita esiste già</translation>
    </message>
    <message>
        <source>Skipped: the output is up to date</source>
        <translation>Saltato: il file di uscita è aggiornato</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;40% of this file&quot;.</extracomment>
        <translation>di questo file</translation>
    </message>
    <message>
        <source>Could not create folder %1: %2</source>
        <translation>Impossibile creare la cartella %1: %2</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <extracomment>%1 is a time such as 1:05 or 1:02:03.</extracomment>
        <translation>%1 trascorsi</translation>
    </message>
    <message>
        <source>%1% of %2</source>
        <extracomment>%1 is a whole percentage; %2 is &quot;the batch&quot; or &quot;this file&quot;.</extracomment>
        <translation>%L1% %2</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <extracomment>An estimate of the time left, in seconds, minutes or hours.</extracomment>
        <translation>circa %L1 s alla fine</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>circa %L1 min alla fine</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>circa %L1 h alla fine</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>circa %L1 h %L2 min alla fine</translation>
    </message>
    <message>
        <source>Could not write in folder %1: %2</source>
        <translation>Impossibile scrivere nella cartella %1: %2</translation>
    </message>
    <message>
        <source>Could not put the finished file in place: %1</source>
        <translation>Impossibile mettere al suo posto il file completato: %1</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>A frame rate, width or height choice: the input&apos;s own is kept.</extracomment>
        <translation>Originale</translation>
    </message>
    <message>
        <source>(Same as input)</source>
        <extracomment>Shown as the output folder when none is chosen: each output goes beside its input.</extracomment>
        <translation>(Stessa cartella dell&apos;ingresso)</translation>
    </message>
    <message>
        <source>Select Media Files</source>
        <translation>Seleziona file multimediali</translation>
    </message>
    <message>
        <source>Media Files</source>
        <translation>File multimediali</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tutti i file</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Seleziona la cartella di uscita</translation>
    </message>
    <message>
        <source>Select a Folder to Add</source>
        <translation>Seleziona una cartella da aggiungere</translation>
    </message>
    <message>
        <source>No Files</source>
        <translation>Nessun file</translation>
    </message>
    <message>
        <source>Please add files to encode.</source>
        <translation>Aggiungi dei file da codificare.</translation>
    </message>
    <message numerus="yes">
        <source>Starting batch encode of %n file(s)...</source>
        <translation>
            <numerusform>Avvio della codifica in blocco di %Ln file...</numerusform>
            <numerusform>Avvio della codifica in blocco di %Ln file...</numerusform>
        </translation>
    </message>
    <message>
        <source>Note: VP9/WebM encoding can be slow. Please be patient.</source>
        <translation>Nota: la codifica VP9/WebM può essere lenta. Porta pazienza.</translation>
    </message>
    <message>
        <source>Cancelling encoding...</source>
        <translation>Annullamento della codifica...</translation>
    </message>
    <message>
        <source>Encoding file %1/%2: %3</source>
        <translation>Codifica del file %L1/%L2: %3</translation>
    </message>
    <message>
        <source>--- Starting file %1/%2: %3 ---</source>
        <translation>--- Avvio del file %L1/%L2: %3 ---</translation>
    </message>
    <message>
        <source>Completed %1/%2 files</source>
        <translation>Completati %L1/%L2 file</translation>
    </message>
    <message>
        <source>Encoding complete!</source>
        <translation>Codifica completata!</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completato</translation>
    </message>
    <message>
        <source>All encoding jobs finished!</source>
        <translation>Tutte le codifiche sono terminate!</translation>
    </message>
    <message>
        <source>Output Clash</source>
        <translation>Conflitto di uscita</translation>
    </message>
    <message numerus="yes">
        <source>Nothing was started: %n output file(s) would overwrite an input or another file&apos;s output.

%1

Remove or rename those entries, or choose another output folder.</source>
        <translation>
            <numerusform>Non è stato avviato nulla: %Ln file di uscita sovrascriverebbe un file in ingresso o l&apos;uscita di un altro file.

%1

Rimuovi o rinomina queste voci, oppure scegli un&apos;altra cartella di uscita.</numerusform>
            <numerusform>Non è stato avviato nulla: %Ln file di uscita sovrascriverebbero un file in ingresso o l&apos;uscita di un altro file.

%1

Rimuovi o rinomina queste voci, oppure scegli un&apos;altra cartella di uscita.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 would be written from both %2 and %3</source>
        <translation>%1 verrebbe scritto sia da %2 sia da %3</translation>
    </message>
    <message numerus="yes">
        <source>...and %n more</source>
        <translation>
            <numerusform>...e %Ln altro</numerusform>
            <numerusform>...e altri %Ln</numerusform>
        </translation>
    </message>
    <message>
        <source>Encoding could not start: the system would not create a worker thread.</source>
        <translation>Impossibile avviare la codifica: il sistema non ha creato un thread di lavoro.</translation>
    </message>
    <message>
        <source>Waiting for the files being added to the list…</source>
        <translation>In attesa dei file in aggiunta all&apos;elenco…</translation>
    </message>
    <message>
        <source>Some Files Were Left Out</source>
        <translation>Alcuni file sono stati esclusi</translation>
    </message>
    <message>
        <source>Existing outputs:</source>
        <translation>Se l&apos;uscita esiste già:</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>Sovrascrivi</translation>
    </message>
    <message>
        <source>Skip</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>Salta</translation>
    </message>
    <message>
        <source>Overwrite if older</source>
        <extracomment>A choice for an output file that exists already: only when older than its input.</extracomment>
        <translation>Sovrascrivi se più vecchia</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>When done:</source>
        <translation>Al termine:</translation>
    </message>
    <message>
        <source>Do nothing</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>Non fare nulla</translation>
    </message>
    <message>
        <source>Quit Quillmoth</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>Esci da Quillmoth</translation>
    </message>
    <message>
        <source>Suspend</source>
        <extracomment>What happens when a batch is done: the computer is put to sleep.</extracomment>
        <translation>Sospendi</translation>
    </message>
    <message>
        <source>Power off</source>
        <extracomment>What happens when a batch is done: the computer is shut down.</extracomment>
        <translation>Spegni</translation>
    </message>
    <message>
        <source>The system does not let this session suspend the computer</source>
        <translation>Il sistema non consente a questa sessione di sospendere il computer</translation>
    </message>
    <message>
        <source>The system does not let this session power off the computer</source>
        <translation>Il sistema non consente a questa sessione di spegnere il computer</translation>
    </message>
    <message>
        <source>Quitting Quillmoth in %1 s</source>
        <translation>Chiusura di Quillmoth tra %L1 s</translation>
    </message>
    <message>
        <source>Suspending in %1 s</source>
        <translation>Sospensione tra %L1 s</translation>
    </message>
    <message>
        <source>Powering off in %1 s</source>
        <translation>Spegnimento tra %L1 s</translation>
    </message>
    <message>
        <source>Encoding could not start</source>
        <translation>Impossibile avviare la codifica</translation>
    </message>
    <message>
        <source>Adding files from %1… %2 found</source>
        <translation>Aggiunta dei file da %1… %2 trovati</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>Impossibile leggere 1 cartella</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>Impossibile leggere %Ln cartella</numerusform>
            <numerusform>Impossibile leggere %Ln cartelle</numerusform>
        </translation>
    </message>
    <message>
        <source>1 name could not be read</source>
        <translation>Impossibile leggere 1 nome</translation>
    </message>
    <message numerus="yes">
        <source>%n names could not be read</source>
        <translation>
            <numerusform>Impossibile leggere %Ln nome</numerusform>
            <numerusform>Impossibile leggere %Ln nomi</numerusform>
        </translation>
    </message>
    <message>
        <source>No media files found in %1</source>
        <translation>Nessun file multimediale trovato in %1</translation>
    </message>
    <message>
        <source>Waiting</source>
        <comment>a file&apos;s state</comment>
        <translation>In attesa</translation>
    </message>
    <message>
        <source>Converting</source>
        <comment>a file&apos;s state</comment>
        <translation>In conversione</translation>
    </message>
    <message>
        <source>Converted</source>
        <comment>a file&apos;s state</comment>
        <translation>Convertito</translation>
    </message>
    <message>
        <source>Skipped</source>
        <comment>a file&apos;s state</comment>
        <translation>Saltato</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <comment>a file&apos;s state</comment>
        <translation>Annullato</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <comment>a file&apos;s state</comment>
        <translation>Non riuscito: %1</translation>
    </message>
    <message>
        <source>These folders could not be read:</source>
        <translation>Impossibile leggere queste cartelle:</translation>
    </message>
    <message>
        <source>These names are not valid in the system&apos;s encoding (rename them to add them):</source>
        <translation>Questi nomi non sono validi nella codifica del sistema (rinominali per aggiungerli):</translation>
    </message>
    <message>
        <source>Cover art not kept: %1 files cannot hold it</source>
        <translation>Copertina non mantenuta: i file %1 non possono contenerla</translation>
    </message>
    <message>
        <source>Tags not kept: %1 files cannot hold them</source>
        <translation>Tag non mantenuti: i file %1 non possono contenerli</translation>
    </message>
    <message>
        <source>The input is a folder, not a file</source>
        <translation>L’input è una cartella, non un file</translation>
    </message>
    <message>
        <source>The input is a named pipe, which would hold the batch until something writes to it</source>
        <translation>L’input è una named pipe, che bloccherebbe il lotto finché qualcosa non vi scrive</translation>
    </message>
    <message>
        <source>The input is a device or a socket, not a file</source>
        <translation>L’input è un dispositivo o un socket, non un file</translation>
    </message>
    <message>
        <source>The output&apos;s name is too long for the disk it goes on: %1 bytes, where the disk allows %2</source>
        <translation>Il nome dell’output è troppo lungo per il suo disco: %1 byte, mentre il disco ne ammette %2</translation>
    </message>
    <message>
        <source>Not converted</source>
        <comment>a file&apos;s state, after a cancel</comment>
        <translation>Non convertito</translation>
    </message>
    <message>
        <source>The entry %1 is the output of the entry %2</source>
        <translation>La voce %1 è l’output della voce %2</translation>
    </message>
    <message>
        <source>1 file at once</source>
        <extracomment>The line under the status line while several files convert at once.</extracomment>
        <translation>1 file alla volta</translation>
    </message>
    <message numerus="yes">
        <source>%n files at once</source>
        <translation>
            <numerusform>%Ln file alla volta</numerusform>
            <numerusform>%Ln file alla volta</numerusform>
        </translation>
    </message>
    <message>
        <source>Tags and cover art could not be written into the converted file</source>
        <translation>Non è stato possibile scrivere i tag e la copertina nel file convertito</translation>
    </message>
    <message>
        <source>Converting, %1%</source>
        <comment>a file&apos;s state with its share done</comment>
        <translation>In conversione, %L1%</translation>
    </message>
    <message>
        <source>Files at once:</source>
        <extracomment>How many files convert at the same time.</extracomment>
        <translation>File alla volta:</translation>
    </message>
    <message>
        <source>These settings cannot work: %1</source>
        <extracomment>Beside Start: FFmpeg, tried on a moment of generated sound, refused the chosen settings; %1 is FFmpeg&apos;s own line, in English.</extracomment>
        <translation>Queste impostazioni non possono funzionare: %1</translation>
    </message>
    <message>
        <source>Output Disk Full</source>
        <translation>Disco di destinazione pieno</translation>
    </message>
    <message>
        <source>The disk that holds %1 is full, so the batch is paused.</source>
        <translation>Il disco che contiene %1 è pieno, quindi il lotto è in pausa.</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from the size of its input).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>Il file successivo, %1, richiede lì circa %2 di spazio libero (una stima in base alla dimensione del suo ingresso).</translation>
    </message>
    <message>
        <source>Its existing output is replaced only once the new one is complete, so until then the disk must hold both.</source>
        <translation>Il suo file di uscita esistente viene sostituito solo quando il nuovo è completo, quindi fino ad allora il disco deve contenerli entrambi.</translation>
    </message>
    <message>
        <source>Make room on the disk, then press Resume to go on.</source>
        <translation>Libera spazio sul disco, poi premi «Riprendi» per proseguire.</translation>
    </message>
    <message>
        <source>Last Batch Cut Short</source>
        <translation>Ultimo lotto interrotto</translation>
    </message>
    <message>
        <source>The last batch ended before these outputs were finished, and their unfinished files have been removed:

%1

To convert what is missing, list the files again and choose &quot;Existing outputs: Skip&quot;: the outputs already there are left as they are.</source>
        <translation>L&apos;ultimo lotto è terminato prima che queste uscite fossero complete, e i loro file incompleti sono stati rimossi:

%1

Per convertire ciò che manca, aggiungi di nuovo i file e scegli «Se l&apos;uscita esiste già: Salta»: le uscite già presenti restano come sono.</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from its length and the output&apos;s bit rate).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>Il file successivo, %1, richiede lì circa %2 di spazio libero (stima dalla sua durata e dal bitrate dell’output).</translation>
    </message>
    <message>
        <source>ReplayGain not written: the converted file could not be measured</source>
        <translation>ReplayGain non scritto: non è stato possibile misurare il file convertito</translation>
    </message>
    <message>
        <source>ReplayGain tags could not be written into the converted file</source>
        <translation>Non è stato possibile scrivere i tag ReplayGain nel file convertito</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album failed</source>
        <translation>Guadagno dell’album non scritto: un file di questo album non è riuscito</translation>
    </message>
    <message>
        <source>Album gain not written: the batch was cancelled before this album was done</source>
        <translation>Guadagno dell’album non scritto: il lotto è stato annullato prima che l’album fosse finito</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album could not be measured</source>
        <translation>Guadagno dell’album non scritto: non è stato possibile misurare un file di questo album</translation>
    </message>
    <message>
        <source>Album gain could not be written into the output</source>
        <translation>Non è stato possibile scrivere il guadagno dell’album nell’output</translation>
    </message>
    <message>
        <source>ReplayGain not written: %1 files cannot hold it</source>
        <translation>ReplayGain non scritto: i file %1 non possono contenerlo</translation>
    </message>
    <message>
        <source>Could not write the tags into the converted file: %1</source>
        <translation>Impossibile scrivere i tag nel file convertito: %1</translation>
    </message>
</context>
</TS>
