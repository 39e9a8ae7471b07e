<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>EncoderWindow</name>
    <message>
        <source>Input Files</source>
        <translation>入力ファイル</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>進行状況</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>ファイルを追加</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>フォルダーを追加...</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>選択項目を削除</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>すべてクリア</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>出力形式:</translation>
    </message>
    <message>
        <source>Audio Only (Extract/Convert)</source>
        <translation>音声のみ (抽出/変換)</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>音声の設定</translation>
    </message>
    <message>
        <source>Audio Codec:</source>
        <translation>音声コーデック:</translation>
    </message>
    <message>
        <source>Bit Depth:</source>
        <translation>ビット深度:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>サンプルレート:</translation>
    </message>
    <message>
        <source> kbps</source>
        <extracomment>The unit after a bitrate, with a space before it: &quot;192 kbps&quot;.</extracomment>
        <translation> kbps</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>音声ビットレート:</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>映像の設定</translation>
    </message>
    <message>
        <source>Video Codec:</source>
        <translation>映像コーデック:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>映像ビットレート:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>幅:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高さ:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>フレームレート:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>出力</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>出力フォルダー:</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>出力フォルダー</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
    <message>
        <source>Start Encoding</source>
        <translation>エンコード開始</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Progress of the current file</source>
        <translation>現在のファイルの進行状況</translation>
    </message>
    <message>
        <source>Progress of the batch</source>
        <translation>バッチ全体の進行状況</translation>
    </message>
    <message>
        <source>Keep cover art, tags and dates</source>
        <translation>カバーアート・タグ・日付を保持</translation>
    </message>
    <message>
        <source>Write ReplayGain tags</source>
        <translation>ReplayGain タグを書き込む</translation>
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
        <translation>初期化中...</translation>
    </message>
    <message>
        <source>FFmpeg Not Found</source>
        <translation>FFmpeg が見つかりません</translation>
    </message>
    <message>
        <source>FFmpeg is required but was not found.</source>
        <translation>FFmpeg が必要ですが、見つかりませんでした。</translation>
    </message>
    <message>
        <source>Please install FFmpeg:

Option 1: Install via Homebrew
  brew install ffmpeg

Option 2: Bundle FFmpeg with the app
  Place ffmpeg in the Frameworks folder</source>
        <translation>FFmpeg をインストールしてください:

方法 1: Homebrew でインストールする
  brew install ffmpeg

方法 2: FFmpeg をアプリに同梱する
  ffmpeg を Frameworks フォルダーに置く</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>変換が完了しました</translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>1 個のファイルを変換中</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>%Ln 個のファイルを変換中</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the counts of a finished batch</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>Show</source>
        <comment>the finished notification&apos;s button</comment>
        <translation>表示</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <extracomment>The batch line&apos;s first part; the parts are joined by &quot; · &quot;.</extracomment>
        <translation>ファイル %L1/%L2</translation>
    </message>
    <message>
        <source>the batch</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;12% of the batch&quot;.</extracomment>
        <translation>バッチ全体</translation>
    </message>
    <message>
        <source>Paused</source>
        <comment>the batch line</comment>
        <translation>一時停止中</translation>
    </message>
    <message numerus="yes">
        <source>%n converted</source>
        <extracomment>The counts after a batch, joined by &quot; · &quot; or &quot;, &quot;: &quot;118 converted · 2 failed · 1:02:03&quot;.</extracomment>
        <translation>
            <numerusform>%Ln 件変換済み</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%Ln 件スキップ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%Ln 件失敗</numerusform>
        </translation>
    </message>
    <message>
        <source>cancelled</source>
        <comment>a batch&apos;s outcome, after the counts</comment>
        <extracomment>After the counts of a batch that was cancelled: &quot;3 converted · cancelled&quot;.</extracomment>
        <translation>キャンセル済み</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Cancelled by user</source>
        <comment>a file&apos;s result</comment>
        <translation>ユーザーによりキャンセルされました</translation>
    </message>
    <message>
        <source>Encoding timed out (over 1 hour)</source>
        <translation>エンコードがタイムアウトしました (1 時間超過)</translation>
    </message>
    <message>
        <source>FFmpeg executable could not be launched.</source>
        <translation>FFmpeg の実行ファイルを起動できませんでした。</translation>
    </message>
    <message>
        <source>FFmpeg error: </source>
        <translation>FFmpeg エラー: </translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>Skipped: the output already exists</source>
        <translation>スキップ: 出力ファイルが既に存在します</translation>
    </message>
    <message>
        <source>Skipped: the output is up to date</source>
        <translation>スキップ: 出力ファイルは最新です</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;40% of this file&quot;.</extracomment>
        <translation>このファイル</translation>
    </message>
    <message>
        <source>Could not create folder %1: %2</source>
        <translation>フォルダー %1 を作成できませんでした: %2</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <extracomment>%1 is a time such as 1:05 or 1:02:03.</extracomment>
        <translation>経過 %1</translation>
    </message>
    <message>
        <source>%1% of %2</source>
        <extracomment>%1 is a whole percentage; %2 is &quot;the batch&quot; or &quot;this file&quot;.</extracomment>
        <translation>%2の %L1%</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <extracomment>An estimate of the time left, in seconds, minutes or hours.</extracomment>
        <translation>残り約 %L1 秒</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>残り約 %L1 分</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>残り約 %L1 時間</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>残り約 %L1 時間 %L2 分</translation>
    </message>
    <message>
        <source>Could not write in folder %1: %2</source>
        <translation>フォルダー %1 に書き込めませんでした: %2</translation>
    </message>
    <message>
        <source>Could not put the finished file in place: %1</source>
        <translation>完成したファイルを所定の場所に置けませんでした: %1</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>A frame rate, width or height choice: the input&apos;s own is kept.</extracomment>
        <translation>元のまま</translation>
    </message>
    <message>
        <source>(Same as input)</source>
        <extracomment>Shown as the output folder when none is chosen: each output goes beside its input.</extracomment>
        <translation>(入力と同じ)</translation>
    </message>
    <message>
        <source>Select Media Files</source>
        <translation>メディアファイルを選択</translation>
    </message>
    <message>
        <source>Media Files</source>
        <translation>メディアファイル</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>すべてのファイル</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>出力フォルダーを選択</translation>
    </message>
    <message>
        <source>Select a Folder to Add</source>
        <translation>追加するフォルダーを選択</translation>
    </message>
    <message>
        <source>No Files</source>
        <translation>ファイルがありません</translation>
    </message>
    <message>
        <source>Please add files to encode.</source>
        <translation>エンコードするファイルを追加してください。</translation>
    </message>
    <message numerus="yes">
        <source>Starting batch encode of %n file(s)...</source>
        <translation>
            <numerusform>%Ln 個のファイルの一括エンコードを開始しています...</numerusform>
        </translation>
    </message>
    <message>
        <source>Note: VP9/WebM encoding can be slow. Please be patient.</source>
        <translation>注意: VP9/WebM のエンコードには時間がかかることがあります。しばらくお待ちください。</translation>
    </message>
    <message>
        <source>Cancelling encoding...</source>
        <translation>エンコードをキャンセル中...</translation>
    </message>
    <message>
        <source>Encoding file %1/%2: %3</source>
        <translation>ファイル %L1/%L2 をエンコード中: %3</translation>
    </message>
    <message>
        <source>--- Starting file %1/%2: %3 ---</source>
        <translation>--- ファイル %L1/%L2 を開始: %3 ---</translation>
    </message>
    <message>
        <source>Completed %1/%2 files</source>
        <translation>%L1/%L2 個のファイルが完了</translation>
    </message>
    <message>
        <source>Encoding complete!</source>
        <translation>エンコードが完了しました！</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>All encoding jobs finished!</source>
        <translation>すべてのエンコード処理が完了しました！</translation>
    </message>
    <message>
        <source>Output Clash</source>
        <translation>出力の競合</translation>
    </message>
    <message numerus="yes">
        <source>Nothing was started: %n output file(s) would overwrite an input or another file&apos;s output.

%1

Remove or rename those entries, or choose another output folder.</source>
        <translation>
            <numerusform>何も開始しませんでした: %Ln 個の出力ファイルが、入力ファイルまたは別のファイルの出力を上書きしてしまいます。

%1

それらの項目を削除するか名前を変更するか、別の出力フォルダーを選択してください。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 would be written from both %2 and %3</source>
        <translation>%1 が %2 と %3 の両方から書き込まれてしまいます</translation>
    </message>
    <message numerus="yes">
        <source>...and %n more</source>
        <translation>
            <numerusform>...ほか %Ln 件</numerusform>
        </translation>
    </message>
    <message>
        <source>Encoding could not start: the system would not create a worker thread.</source>
        <translation>エンコードを開始できませんでした: システムがワーカースレッドを作成しませんでした。</translation>
    </message>
    <message>
        <source>Waiting for the files being added to the list…</source>
        <translation>リストへのファイルの追加が終わるのを待っています…</translation>
    </message>
    <message>
        <source>Some Files Were Left Out</source>
        <translation>一部のファイルが追加されませんでした</translation>
    </message>
    <message>
        <source>Existing outputs:</source>
        <translation>既存の出力ファイル:</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>上書き</translation>
    </message>
    <message>
        <source>Skip</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>スキップ</translation>
    </message>
    <message>
        <source>Overwrite if older</source>
        <extracomment>A choice for an output file that exists already: only when older than its input.</extracomment>
        <translation>古ければ上書き</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>再開</translation>
    </message>
    <message>
        <source>When done:</source>
        <translation>完了後:</translation>
    </message>
    <message>
        <source>Do nothing</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>何もしない</translation>
    </message>
    <message>
        <source>Quit Quillmoth</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>Quillmoth を終了</translation>
    </message>
    <message>
        <source>Suspend</source>
        <extracomment>What happens when a batch is done: the computer is put to sleep.</extracomment>
        <translation>サスペンド</translation>
    </message>
    <message>
        <source>Power off</source>
        <extracomment>What happens when a batch is done: the computer is shut down.</extracomment>
        <translation>電源オフ</translation>
    </message>
    <message>
        <source>The system does not let this session suspend the computer</source>
        <translation>このセッションではシステムによりコンピューターのサスペンドが許可されていません</translation>
    </message>
    <message>
        <source>The system does not let this session power off the computer</source>
        <translation>このセッションではシステムによりコンピューターの電源オフが許可されていません</translation>
    </message>
    <message>
        <source>Quitting Quillmoth in %1 s</source>
        <translation>%L1 秒後に Quillmoth を終了します</translation>
    </message>
    <message>
        <source>Suspending in %1 s</source>
        <translation>%L1 秒後にサスペンドします</translation>
    </message>
    <message>
        <source>Powering off in %1 s</source>
        <translation>%L1 秒後に電源をオフにします</translation>
    </message>
    <message>
        <source>Encoding could not start</source>
        <translation>エンコードを開始できませんでした</translation>
    </message>
    <message>
        <source>Adding files from %1… %2 found</source>
        <translation>%1 からファイルを追加中… %2 個検出</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>1 個のフォルダーを読み込めませんでした</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>%Ln 個のフォルダーを読み込めませんでした</numerusform>
        </translation>
    </message>
    <message>
        <source>1 name could not be read</source>
        <translation>1 個の名前を読み取れませんでした</translation>
    </message>
    <message numerus="yes">
        <source>%n names could not be read</source>
        <translation>
            <numerusform>%Ln 個の名前を読み取れませんでした</numerusform>
        </translation>
    </message>
    <message>
        <source>No media files found in %1</source>
        <translation>%1 にメディアファイルが見つかりませんでした</translation>
    </message>
    <message>
        <source>Waiting</source>
        <comment>a file&apos;s state</comment>
        <translation>待機中</translation>
    </message>
    <message>
        <source>Converting</source>
        <comment>a file&apos;s state</comment>
        <translation>変換中</translation>
    </message>
    <message>
        <source>Converted</source>
        <comment>a file&apos;s state</comment>
        <translation>変換済み</translation>
    </message>
    <message>
        <source>Skipped</source>
        <comment>a file&apos;s state</comment>
        <translation>スキップ済み</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <comment>a file&apos;s state</comment>
        <translation>キャンセル済み</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <comment>a file&apos;s state</comment>
        <translation>失敗: %1</translation>
    </message>
    <message>
        <source>These folders could not be read:</source>
        <translation>次のフォルダーを読み込めませんでした:</translation>
    </message>
    <message>
        <source>These names are not valid in the system&apos;s encoding (rename them to add them):</source>
        <translation>次の名前はシステムの文字エンコーディングでは無効です (追加するには名前を変更してください):</translation>
    </message>
    <message>
        <source>Cover art not kept: %1 files cannot hold it</source>
        <translation>カバーアートは保持されません: %1 ファイルには格納できません</translation>
    </message>
    <message>
        <source>Tags not kept: %1 files cannot hold them</source>
        <translation>タグは保持されません: %1 ファイルには格納できません</translation>
    </message>
    <message>
        <source>The input is a folder, not a file</source>
        <translation>入力はファイルではなくフォルダーです</translation>
    </message>
    <message>
        <source>The input is a named pipe, which would hold the batch until something writes to it</source>
        <translation>入力は名前付きパイプです。何かが書き込むまでバッチが止まってしまいます</translation>
    </message>
    <message>
        <source>The input is a device or a socket, not a file</source>
        <translation>入力はファイルではなくデバイスまたはソケットです</translation>
    </message>
    <message>
        <source>The output&apos;s name is too long for the disk it goes on: %1 bytes, where the disk allows %2</source>
        <translation>出力の名前が保存先のディスクには長すぎます: %1 バイトですが、ディスクの上限は %2 です</translation>
    </message>
    <message>
        <source>Not converted</source>
        <comment>a file&apos;s state, after a cancel</comment>
        <translation>未変換</translation>
    </message>
    <message>
        <source>The entry %1 is the output of the entry %2</source>
        <translation>項目 %1 は項目 %2 の出力です</translation>
    </message>
    <message>
        <source>1 file at once</source>
        <extracomment>The line under the status line while several files convert at once.</extracomment>
        <translation>1 個のファイルを同時に変換中</translation>
    </message>
    <message numerus="yes">
        <source>%n files at once</source>
        <translation>
            <numerusform>%Ln 個のファイルを同時に変換中</numerusform>
        </translation>
    </message>
    <message>
        <source>Tags and cover art could not be written into the converted file</source>
        <translation>タグとカバーアートを変換後のファイルに書き込めませんでした</translation>
    </message>
    <message>
        <source>Converting, %1%</source>
        <comment>a file&apos;s state with its share done</comment>
        <translation>変換中、%L1%</translation>
    </message>
    <message>
        <source>Files at once:</source>
        <extracomment>How many files convert at the same time.</extracomment>
        <translation>同時に変換するファイル数:</translation>
    </message>
    <message>
        <source>These settings cannot work: %1</source>
        <extracomment>Beside Start: FFmpeg, tried on a moment of generated sound, refused the chosen settings; %1 is FFmpeg&apos;s own line, in English.</extracomment>
        <translation>この設定では変換できません: %1</translation>
    </message>
    <message>
        <source>Output Disk Full</source>
        <translation>出力先のディスクがいっぱいです</translation>
    </message>
    <message>
        <source>The disk that holds %1 is full, so the batch is paused.</source>
        <translation>%1 のあるディスクがいっぱいのため、一括処理を一時停止しました。</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from the size of its input).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>次のファイル %1 には、そこに約 %2 の空き容量が必要です（入力ファイルのサイズからの見積もり）。</translation>
    </message>
    <message>
        <source>Its existing output is replaced only once the new one is complete, so until then the disk must hold both.</source>
        <translation>既存の出力ファイルは新しいファイルが完成してから置き換えられるため、それまではディスクに両方が入る必要があります。</translation>
    </message>
    <message>
        <source>Make room on the disk, then press Resume to go on.</source>
        <translation>ディスクの空きを作ってから「再開」を押すと続行します。</translation>
    </message>
    <message>
        <source>Last Batch Cut Short</source>
        <translation>前回のバッチは途中で終了しました</translation>
    </message>
    <message>
        <source>The last batch ended before these outputs were finished, and their unfinished files have been removed:

%1

To convert what is missing, list the files again and choose &quot;Existing outputs: Skip&quot;: the outputs already there are left as they are.</source>
        <translation>前回のバッチはこれらの出力が完成する前に終了したため、未完成のファイルを削除しました:

%1

足りないものを変換するには、ファイルをもう一度追加して「既存の出力ファイル: スキップ」を選んでください。既にある出力はそのまま残ります。</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from its length and the output&apos;s bit rate).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>次のファイル %1 には、そこに約 %2 の空き容量が必要です（長さと出力のビットレートからの見積もり）。</translation>
    </message>
    <message>
        <source>ReplayGain not written: the converted file could not be measured</source>
        <translation>ReplayGain は書き込まれません: 変換後のファイルを測定できませんでした</translation>
    </message>
    <message>
        <source>ReplayGain tags could not be written into the converted file</source>
        <translation>ReplayGain タグを変換後のファイルに書き込めませんでした</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album failed</source>
        <translation>アルバムゲインは書き込まれません: このアルバムのファイルが失敗しました</translation>
    </message>
    <message>
        <source>Album gain not written: the batch was cancelled before this album was done</source>
        <translation>アルバムゲインは書き込まれません: このアルバムが終わる前にバッチが取り消されました</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album could not be measured</source>
        <translation>アルバムゲインは書き込まれません: このアルバムのファイルを測定できませんでした</translation>
    </message>
    <message>
        <source>Album gain could not be written into the output</source>
        <translation>アルバムゲインを出力に書き込めませんでした</translation>
    </message>
    <message>
        <source>ReplayGain not written: %1 files cannot hold it</source>
        <translation>ReplayGain は書き込まれません: %1 ファイルには格納できません</translation>
    </message>
    <message>
        <source>Could not write the tags into the converted file: %1</source>
        <translation>変換後のファイルにタグを書き込めませんでした: %1</translation>
    </message>
</context>
</TS>
