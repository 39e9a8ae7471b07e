<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>EncoderWindow</name>
    <message>
        <source>Input Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Only (Extract/Convert)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Codec:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit Depth:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> kbps</source>
        <extracomment>The unit after a bitrate, with a space before it: &quot;192 kbps&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Codec:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress of the current file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress of the batch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep cover art, tags and dates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write ReplayGain tags</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quillmoth</name>
    <message>
        <source>Initializing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFmpeg Not Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFmpeg is required but was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please install FFmpeg:

Option 1: Install via Homebrew
  brew install ffmpeg

Option 2: Bundle FFmpeg with the app
  Place ffmpeg in the Frameworks folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the counts of a finished batch</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <comment>the finished notification&apos;s button</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <extracomment>The batch line&apos;s first part; the parts are joined by &quot; · &quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the batch</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;12% of the batch&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused</source>
        <comment>the batch line</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n converted</source>
        <extracomment>The counts after a batch, joined by &quot; · &quot; or &quot;, &quot;: &quot;118 converted · 2 failed · 1:02:03&quot;.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>cancelled</source>
        <comment>a batch&apos;s outcome, after the counts</comment>
        <extracomment>After the counts of a batch that was cancelled: &quot;3 converted · cancelled&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled by user</source>
        <comment>a file&apos;s result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoding timed out (over 1 hour)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFmpeg executable could not be launched.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFmpeg error: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped: the output already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped: the output is up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;40% of this file&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create folder %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <extracomment>%1 is a time such as 1:05 or 1:02:03.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1% of %2</source>
        <extracomment>%1 is a whole percentage; %2 is &quot;the batch&quot; or &quot;this file&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <extracomment>An estimate of the time left, in seconds, minutes or hours.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write in folder %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not put the finished file in place: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>A frame rate, width or height choice: the input&apos;s own is kept.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Same as input)</source>
        <extracomment>Shown as the output folder when none is chosen: each output goes beside its input.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Media Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a Folder to Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please add files to encode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Starting batch encode of %n file(s)...</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Note: VP9/WebM encoding can be slow. Please be patient.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling encoding...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoding file %1/%2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--- Starting file %1/%2: %3 ---</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed %1/%2 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoding complete!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All encoding jobs finished!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Clash</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Nothing was started: %n output file(s) would overwrite an input or another file&apos;s output.

%1

Remove or rename those entries, or choose another output folder.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 would be written from both %2 and %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>...and %n more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Encoding could not start: the system would not create a worker thread.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the files being added to the list…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some Files Were Left Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Existing outputs:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite if older</source>
        <extracomment>A choice for an output file that exists already: only when older than its input.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When done:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do nothing</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Quillmoth</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suspend</source>
        <extracomment>What happens when a batch is done: the computer is put to sleep.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power off</source>
        <extracomment>What happens when a batch is done: the computer is shut down.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system does not let this session suspend the computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system does not let this session power off the computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitting Quillmoth in %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suspending in %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Powering off in %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoding could not start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adding files from %1… %2 found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 name could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n names could not be read</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No media files found in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting</source>
        <comment>a file&apos;s state</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting</source>
        <comment>a file&apos;s state</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converted</source>
        <comment>a file&apos;s state</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped</source>
        <comment>a file&apos;s state</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled</source>
        <comment>a file&apos;s state</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <comment>a file&apos;s state</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These folders could not be read:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These names are not valid in the system&apos;s encoding (rename them to add them):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cover art not kept: %1 files cannot hold it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags not kept: %1 files cannot hold them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The input is a folder, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The input is a named pipe, which would hold the batch until something writes to it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The input is a device or a socket, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output&apos;s name is too long for the disk it goes on: %1 bytes, where the disk allows %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not converted</source>
        <comment>a file&apos;s state, after a cancel</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry %1 is the output of the entry %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n files at once</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Converting, %1%</source>
        <comment>a file&apos;s state with its share done</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files at once:</source>
        <extracomment>How many files convert at the same time.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 file at once</source>
        <extracomment>The line under the status line while several files convert at once.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags and cover art could not be written into the converted file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Disk Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk that holds %1 is full, so the batch is paused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from the size of its input).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its existing output is replaced only once the new one is complete, so until then the disk must hold both.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make room on the disk, then press Resume to go on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These settings cannot work: %1</source>
        <extracomment>Beside Start: FFmpeg, tried on a moment of generated sound, refused the chosen settings; %1 is FFmpeg&apos;s own line, in English.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Batch Cut Short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last batch ended before these outputs were finished, and their unfinished files have been removed:

%1

To convert what is missing, list the files again and choose &quot;Existing outputs: Skip&quot;: the outputs already there are left as they are.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from its length and the output&apos;s bit rate).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation></translation>
    </message>
    <message>
        <source>ReplayGain not written: the converted file could not be measured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReplayGain tags could not be written into the converted file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Album gain not written: the batch was cancelled before this album was done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album could not be measured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Album gain could not be written into the output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReplayGain not written: %1 files cannot hold it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write the tags into the converted file: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
