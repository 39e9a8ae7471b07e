<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>EncoderWindow</name>
    <message>
        <source>Input Files</source>
        <translation>Fichiers source</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>Ajouter un dossier…</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Retirer la sélection</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Format de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Audio Only (Extract/Convert)</source>
        <translation>Audio uniquement (extraire/convertir)</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Paramètres audio</translation>
    </message>
    <message>
        <source>Audio Codec:</source>
        <translation>Codec audio&#xa0;:</translation>
    </message>
    <message>
        <source>Bit Depth:</source>
        <translation>Profondeur de bits&#xa0;:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Échantillonnage&#xa0;:</translation>
    </message>
    <message>
        <source> kbps</source>
        <extracomment>The unit after a bitrate, with a space before it: &quot;192 kbps&quot;.</extracomment>
        <translation> kbit/s</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Débit audio&#xa0;:</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Paramètres vidéo</translation>
    </message>
    <message>
        <source>Video Codec:</source>
        <translation>Codec vidéo&#xa0;:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>Débit vidéo&#xa0;:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur&#xa0;:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Hauteur&#xa0;:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Fréquence d&apos;images&#xa0;:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Dossier de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir…</translation>
    </message>
    <message>
        <source>Start Encoding</source>
        <translation>Lancer l&apos;encodage</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Progress of the current file</source>
        <translation>Progression du fichier en cours</translation>
    </message>
    <message>
        <source>Progress of the batch</source>
        <translation>Progression du lot</translation>
    </message>
    <message>
        <source>Keep cover art, tags and dates</source>
        <translation>Conserver pochette, tags et dates</translation>
    </message>
    <message>
        <source>Write ReplayGain tags</source>
        <translation>Écrire les étiquettes ReplayGain</translation>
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
        <translation>Initialisation…</translation>
    </message>
    <message>
        <source>FFmpeg Not Found</source>
        <translation>FFmpeg introuvable</translation>
    </message>
    <message>
        <source>FFmpeg is required but was not found.</source>
        <translation>FFmpeg est nécessaire mais n&apos;a pas été trouvé.</translation>
    </message>
    <message>
        <source>Please install FFmpeg:

Option 1: Install via Homebrew
  brew install ffmpeg

Option 2: Bundle FFmpeg with the app
  Place ffmpeg in the Frameworks folder</source>
        <translation>Veuillez installer FFmpeg&#xa0;:

Option 1&#xa0;: installer avec Homebrew
  brew install ffmpeg

Option 2&#xa0;: fournir FFmpeg avec l&apos;application
  Placez ffmpeg dans le dossier Frameworks</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversion terminée</translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>Conversion d&apos;un fichier</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>Conversion de %Ln fichier</numerusform>
            <numerusform>Conversion de %Ln fichiers</numerusform>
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
        <translation>Afficher</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <extracomment>The batch line&apos;s first part; the parts are joined by &quot; · &quot;.</extracomment>
        <translation>Fichier %L1 sur %L2</translation>
    </message>
    <message>
        <source>the batch</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;12% of the batch&quot;.</extracomment>
        <translation>du lot</translation>
    </message>
    <message>
        <source>Paused</source>
        <comment>the batch line</comment>
        <translation>En pause</translation>
    </message>
    <message numerus="yes">
        <source>%n converted</source>
        <extracomment>The counts after a batch, joined by &quot; · &quot; or &quot;, &quot;: &quot;118 converted · 2 failed · 1:02:03&quot;.</extracomment>
        <translation>
            <numerusform>%Ln converti</numerusform>
            <numerusform>%Ln convertis</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%Ln ignoré</numerusform>
            <numerusform>%Ln ignorés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%Ln en échec</numerusform>
            <numerusform>%Ln en échec</numerusform>
        </translation>
    </message>
    <message>
        <source>cancelled</source>
        <comment>a batch&apos;s outcome, after the counts</comment>
        <extracomment>After the counts of a batch that was cancelled: &quot;3 converted · cancelled&quot;.</extracomment>
        <translation>annulé</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Réussi</translation>
    </message>
    <message>
        <source>Cancelled by user</source>
        <comment>a file&apos;s result</comment>
        <translation>Annulé par l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Encoding timed out (over 1 hour)</source>
        <translation>Délai d&apos;encodage dépassé (plus d&apos;une heure)</translation>
    </message>
    <message>
        <source>FFmpeg executable could not be launched.</source>
        <translation>L&apos;exécutable FFmpeg n&apos;a pas pu être lancé.</translation>
    </message>
    <message>
        <source>FFmpeg error: </source>
        <translation>Erreur FFmpeg&#xa0;: </translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>Skipped: the output already exists</source>
        <translation>Ignoré&#xa0;: le fichier de sortie existe déjà</translation>
    </message>
    <message>
        <source>Skipped: the output is up to date</source>
        <translation>Ignoré&#xa0;: le fichier de sortie est à jour</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;40% of this file&quot;.</extracomment>
        <translation>de ce fichier</translation>
    </message>
    <message>
        <source>Could not create folder %1: %2</source>
        <translation>Impossible de créer le dossier %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <extracomment>%1 is a time such as 1:05 or 1:02:03.</extracomment>
        <translation>%1 écoulé</translation>
    </message>
    <message>
        <source>%1% of %2</source>
        <extracomment>%1 is a whole percentage; %2 is &quot;the batch&quot; or &quot;this file&quot;.</extracomment>
        <translation>%L1&#xa0;% %2</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <extracomment>An estimate of the time left, in seconds, minutes or hours.</extracomment>
        <translation>reste environ %L1 s</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>reste environ %L1 min</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>reste environ %L1 h</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>reste environ %L1 h %L2 min</translation>
    </message>
    <message>
        <source>Could not write in folder %1: %2</source>
        <translation>Impossible d&apos;écrire dans le dossier %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not put the finished file in place: %1</source>
        <translation>Impossible de mettre en place le fichier terminé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>A frame rate, width or height choice: the input&apos;s own is kept.</extracomment>
        <translation>D&apos;origine</translation>
    </message>
    <message>
        <source>(Same as input)</source>
        <extracomment>Shown as the output folder when none is chosen: each output goes beside its input.</extracomment>
        <translation>(Comme la source)</translation>
    </message>
    <message>
        <source>Select Media Files</source>
        <translation>Sélectionner des fichiers multimédias</translation>
    </message>
    <message>
        <source>Media Files</source>
        <translation>Fichiers multimédias</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Sélectionner le dossier de sortie</translation>
    </message>
    <message>
        <source>Select a Folder to Add</source>
        <translation>Sélectionner un dossier à ajouter</translation>
    </message>
    <message>
        <source>No Files</source>
        <translation>Aucun fichier</translation>
    </message>
    <message>
        <source>Please add files to encode.</source>
        <translation>Veuillez ajouter des fichiers à encoder.</translation>
    </message>
    <message numerus="yes">
        <source>Starting batch encode of %n file(s)...</source>
        <translation>
            <numerusform>Démarrage de l&apos;encodage par lot de %Ln fichier…</numerusform>
            <numerusform>Démarrage de l&apos;encodage par lot de %Ln fichiers…</numerusform>
        </translation>
    </message>
    <message>
        <source>Note: VP9/WebM encoding can be slow. Please be patient.</source>
        <translation>Remarque&#xa0;: l&apos;encodage VP9/WebM peut être lent. Veuillez patienter.</translation>
    </message>
    <message>
        <source>Cancelling encoding...</source>
        <translation>Annulation de l&apos;encodage…</translation>
    </message>
    <message>
        <source>Encoding file %1/%2: %3</source>
        <translation>Encodage du fichier %L1/%L2&#xa0;: %3</translation>
    </message>
    <message>
        <source>--- Starting file %1/%2: %3 ---</source>
        <translation>--- Début du fichier %L1/%L2&#xa0;: %3 ---</translation>
    </message>
    <message>
        <source>Completed %1/%2 files</source>
        <translation>%L1/%L2 fichiers terminés</translation>
    </message>
    <message>
        <source>Encoding complete!</source>
        <translation>Encodage terminé&#xa0;!</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>All encoding jobs finished!</source>
        <translation>Toutes les tâches d&apos;encodage sont terminées&#xa0;!</translation>
    </message>
    <message>
        <source>Output Clash</source>
        <translation>Conflit de sortie</translation>
    </message>
    <message numerus="yes">
        <source>Nothing was started: %n output file(s) would overwrite an input or another file&apos;s output.

%1

Remove or rename those entries, or choose another output folder.</source>
        <translation>
            <numerusform>Rien n&apos;a été lancé&#xa0;: %Ln fichier de sortie écraserait un fichier source ou la sortie d&apos;un autre fichier.

%1

Retirez ou renommez ces entrées, ou choisissez un autre dossier de sortie.</numerusform>
            <numerusform>Rien n&apos;a été lancé&#xa0;: %Ln fichiers de sortie écraseraient un fichier source ou la sortie d&apos;un autre fichier.

%1

Retirez ou renommez ces entrées, ou choisissez un autre dossier de sortie.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 would be written from both %2 and %3</source>
        <translation>%1 serait écrit à la fois depuis %2 et depuis %3</translation>
    </message>
    <message numerus="yes">
        <source>...and %n more</source>
        <translation>
            <numerusform>… et %Ln autre</numerusform>
            <numerusform>… et %Ln autres</numerusform>
        </translation>
    </message>
    <message>
        <source>Encoding could not start: the system would not create a worker thread.</source>
        <translation>L&apos;encodage n&apos;a pas pu démarrer&#xa0;: le système n&apos;a pas créé de thread de travail.</translation>
    </message>
    <message>
        <source>Waiting for the files being added to the list…</source>
        <translation>En attente des fichiers en cours d&apos;ajout à la liste…</translation>
    </message>
    <message>
        <source>Some Files Were Left Out</source>
        <translation>Certains fichiers ont été omis</translation>
    </message>
    <message>
        <source>Existing outputs:</source>
        <translation>Sorties existantes&#xa0;:</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>Écraser</translation>
    </message>
    <message>
        <source>Skip</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Overwrite if older</source>
        <extracomment>A choice for an output file that exists already: only when older than its input.</extracomment>
        <translation>Écraser si plus ancien</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Mettre en pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>When done:</source>
        <translation>À la fin&#xa0;:</translation>
    </message>
    <message>
        <source>Do nothing</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>Ne rien faire</translation>
    </message>
    <message>
        <source>Quit Quillmoth</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>Quitter Quillmoth</translation>
    </message>
    <message>
        <source>Suspend</source>
        <extracomment>What happens when a batch is done: the computer is put to sleep.</extracomment>
        <translation>Mettre en veille</translation>
    </message>
    <message>
        <source>Power off</source>
        <extracomment>What happens when a batch is done: the computer is shut down.</extracomment>
        <translation>Éteindre</translation>
    </message>
    <message>
        <source>The system does not let this session suspend the computer</source>
        <translation>Le système n&apos;autorise pas cette session à mettre l&apos;ordinateur en veille</translation>
    </message>
    <message>
        <source>The system does not let this session power off the computer</source>
        <translation>Le système n&apos;autorise pas cette session à éteindre l&apos;ordinateur</translation>
    </message>
    <message>
        <source>Quitting Quillmoth in %1 s</source>
        <translation>Fermeture de Quillmoth dans %L1 s</translation>
    </message>
    <message>
        <source>Suspending in %1 s</source>
        <translation>Mise en veille dans %L1 s</translation>
    </message>
    <message>
        <source>Powering off in %1 s</source>
        <translation>Extinction dans %L1 s</translation>
    </message>
    <message>
        <source>Encoding could not start</source>
        <translation>L&apos;encodage n&apos;a pas pu démarrer</translation>
    </message>
    <message>
        <source>Adding files from %1… %2 found</source>
        <translation>Ajout des fichiers de %1… %2 trouvés</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>1 dossier n&apos;a pas pu être lu</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>%Ln dossier n&apos;a pas pu être lu</numerusform>
            <numerusform>%Ln dossiers n&apos;ont pas pu être lus</numerusform>
        </translation>
    </message>
    <message>
        <source>1 name could not be read</source>
        <translation>1 nom n&apos;a pas pu être lu</translation>
    </message>
    <message numerus="yes">
        <source>%n names could not be read</source>
        <translation>
            <numerusform>%Ln nom n&apos;a pas pu être lu</numerusform>
            <numerusform>%Ln noms n&apos;ont pas pu être lus</numerusform>
        </translation>
    </message>
    <message>
        <source>No media files found in %1</source>
        <translation>Aucun fichier multimédia trouvé dans %1</translation>
    </message>
    <message>
        <source>Waiting</source>
        <comment>a file&apos;s state</comment>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Converting</source>
        <comment>a file&apos;s state</comment>
        <translation>Conversion en cours</translation>
    </message>
    <message>
        <source>Converted</source>
        <comment>a file&apos;s state</comment>
        <translation>Converti</translation>
    </message>
    <message>
        <source>Skipped</source>
        <comment>a file&apos;s state</comment>
        <translation>Ignoré</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <comment>a file&apos;s state</comment>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <comment>a file&apos;s state</comment>
        <translation>Échec&#xa0;: %1</translation>
    </message>
    <message>
        <source>These folders could not be read:</source>
        <translation>Ces dossiers n&apos;ont pas pu être lus&#xa0;:</translation>
    </message>
    <message>
        <source>These names are not valid in the system&apos;s encoding (rename them to add them):</source>
        <translation>Ces noms ne sont pas valides dans l&apos;encodage du système (renommez-les pour les ajouter)&#xa0;:</translation>
    </message>
    <message>
        <source>Cover art not kept: %1 files cannot hold it</source>
        <translation>Pochette non conservée : les fichiers %1 ne peuvent pas la contenir</translation>
    </message>
    <message>
        <source>Tags not kept: %1 files cannot hold them</source>
        <translation>Tags non conservés : les fichiers %1 ne peuvent pas les contenir</translation>
    </message>
    <message>
        <source>The input is a folder, not a file</source>
        <translation>L’entrée est un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>The input is a named pipe, which would hold the batch until something writes to it</source>
        <translation>L’entrée est un tube nommé, qui bloquerait le lot jusqu’à ce que quelque chose y écrive</translation>
    </message>
    <message>
        <source>The input is a device or a socket, not a file</source>
        <translation>L’entrée est un périphérique ou un socket, pas un fichier</translation>
    </message>
    <message>
        <source>The output&apos;s name is too long for the disk it goes on: %1 bytes, where the disk allows %2</source>
        <translation>Le nom de la sortie est trop long pour son disque : %1 octets, alors que le disque en permet %2</translation>
    </message>
    <message>
        <source>Not converted</source>
        <comment>a file&apos;s state, after a cancel</comment>
        <translation>Non converti</translation>
    </message>
    <message>
        <source>The entry %1 is the output of the entry %2</source>
        <translation>L’entrée %1 est la sortie de l’entrée %2</translation>
    </message>
    <message>
        <source>1 file at once</source>
        <extracomment>The line under the status line while several files convert at once.</extracomment>
        <translation>1 fichier à la fois</translation>
    </message>
    <message numerus="yes">
        <source>%n files at once</source>
        <translation>
            <numerusform>%Ln fichier à la fois</numerusform>
            <numerusform>%Ln fichiers à la fois</numerusform>
        </translation>
    </message>
    <message>
        <source>Tags and cover art could not be written into the converted file</source>
        <translation>Les étiquettes et la pochette n’ont pas pu être écrites dans le fichier converti</translation>
    </message>
    <message>
        <source>Converting, %1%</source>
        <comment>a file&apos;s state with its share done</comment>
        <translation>Conversion en cours, %L1&#xa0;%</translation>
    </message>
    <message>
        <source>Files at once:</source>
        <extracomment>How many files convert at the same time.</extracomment>
        <translation>Fichiers simultanés&#xa0;:</translation>
    </message>
    <message>
        <source>These settings cannot work: %1</source>
        <extracomment>Beside Start: FFmpeg, tried on a moment of generated sound, refused the chosen settings; %1 is FFmpeg&apos;s own line, in English.</extracomment>
        <translation>Ces réglages ne peuvent pas fonctionner : %1</translation>
    </message>
    <message>
        <source>Output Disk Full</source>
        <translation>Disque de sortie plein</translation>
    </message>
    <message>
        <source>The disk that holds %1 is full, so the batch is paused.</source>
        <translation>Le disque qui contient %1 est plein : le lot est donc en pause.</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from the size of its input).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>Le fichier suivant, %1, y demande environ %2 d’espace libre (une estimation d’après la taille de son entrée).</translation>
    </message>
    <message>
        <source>Its existing output is replaced only once the new one is complete, so until then the disk must hold both.</source>
        <translation>Sa sortie existante n’est remplacée qu’une fois la nouvelle terminée : d’ici là, le disque doit contenir les deux.</translation>
    </message>
    <message>
        <source>Make room on the disk, then press Resume to go on.</source>
        <translation>Libérez de la place sur le disque, puis cliquez sur « Reprendre » pour continuer.</translation>
    </message>
    <message>
        <source>Last Batch Cut Short</source>
        <translation>Dernier lot interrompu</translation>
    </message>
    <message>
        <source>The last batch ended before these outputs were finished, and their unfinished files have been removed:

%1

To convert what is missing, list the files again and choose &quot;Existing outputs: Skip&quot;: the outputs already there are left as they are.</source>
        <translation>Le dernier lot s’est arrêté avant que ces sorties soient terminées, et leurs fichiers inachevés ont été supprimés&#xa0;:

%1

Pour convertir ce qui manque, ajoutez de nouveau les fichiers et choisissez «&#xa0;Sorties existantes&#xa0;: Ignorer&#xa0;»&#xa0;: les sorties déjà présentes restent telles quelles.</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from its length and the output&apos;s bit rate).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>Le fichier suivant, %1, a besoin d’environ %2 d’espace libre à cet endroit (estimation d’après sa durée et le débit de la sortie).</translation>
    </message>
    <message>
        <source>ReplayGain not written: the converted file could not be measured</source>
        <translation>ReplayGain non écrit : le fichier converti n’a pas pu être mesuré</translation>
    </message>
    <message>
        <source>ReplayGain tags could not be written into the converted file</source>
        <translation>Les étiquettes ReplayGain n’ont pas pu être écrites dans le fichier converti</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album failed</source>
        <translation>Gain d’album non écrit : un fichier de cet album a échoué</translation>
    </message>
    <message>
        <source>Album gain not written: the batch was cancelled before this album was done</source>
        <translation>Gain d’album non écrit : le lot a été annulé avant la fin de cet album</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album could not be measured</source>
        <translation>Gain d’album non écrit : un fichier de cet album n’a pas pu être mesuré</translation>
    </message>
    <message>
        <source>Album gain could not be written into the output</source>
        <translation>Le gain d’album n’a pas pu être écrit dans la sortie</translation>
    </message>
    <message>
        <source>ReplayGain not written: %1 files cannot hold it</source>
        <translation>ReplayGain non écrit : les fichiers %1 ne peuvent pas le contenir</translation>
    </message>
    <message>
        <source>Could not write the tags into the converted file: %1</source>
        <translation>Impossible d’écrire les étiquettes dans le fichier converti&#xa0;: %1</translation>
    </message>
</context>
</TS>
