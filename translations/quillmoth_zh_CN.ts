<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>EncoderWindow</name>
    <message>
        <source>Input Files</source>
        <translation>输入文件</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>添加文件夹...</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>移除所选项</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>输出格式：</translation>
    </message>
    <message>
        <source>Audio Only (Extract/Convert)</source>
        <translation>仅音频（提取/转换）</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>音频设置</translation>
    </message>
    <message>
        <source>Audio Codec:</source>
        <translation>音频编解码器：</translation>
    </message>
    <message>
        <source>Bit Depth:</source>
        <translation>位深度：</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>采样率：</translation>
    </message>
    <message>
        <source> kbps</source>
        <extracomment>The unit after a bitrate, with a space before it: &quot;192 kbps&quot;.</extracomment>
        <translation> kbps</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>音频比特率：</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>视频设置</translation>
    </message>
    <message>
        <source>Video Codec:</source>
        <translation>视频编解码器：</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>视频比特率：</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>帧率：</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>输出文件夹：</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>浏览...</translation>
    </message>
    <message>
        <source>Start Encoding</source>
        <translation>开始编码</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Progress of the current file</source>
        <translation>当前文件的进度</translation>
    </message>
    <message>
        <source>Progress of the batch</source>
        <translation>整批任务的进度</translation>
    </message>
    <message>
        <source>Keep cover art, tags and dates</source>
        <translation>保留封面、标签和日期</translation>
    </message>
    <message>
        <source>Write ReplayGain tags</source>
        <translation>写入 ReplayGain 标签</translation>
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
        <translation>正在初始化...</translation>
    </message>
    <message>
        <source>FFmpeg Not Found</source>
        <translation>未找到 FFmpeg</translation>
    </message>
    <message>
        <source>FFmpeg is required but was not found.</source>
        <translation>需要 FFmpeg，但未找到。</translation>
    </message>
    <message>
        <source>Please install FFmpeg:

Option 1: Install via Homebrew
  brew install ffmpeg

Option 2: Bundle FFmpeg with the app
  Place ffmpeg in the Frameworks folder</source>
        <translation>请安装 FFmpeg：

方法 1：通过 Homebrew 安装
  brew install ffmpeg

方法 2：将 FFmpeg 随应用一起打包
  将 ffmpeg 放入 Frameworks 文件夹</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>转换已完成</translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>正在转换 1 个文件</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>正在转换 %Ln 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the counts of a finished batch</comment>
        <translation>，</translation>
    </message>
    <message>
        <source>Show</source>
        <comment>the finished notification&apos;s button</comment>
        <translation>显示</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <extracomment>The batch line&apos;s first part; the parts are joined by &quot; · &quot;.</extracomment>
        <translation>文件 %L1/%L2</translation>
    </message>
    <message>
        <source>the batch</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;12% of the batch&quot;.</extracomment>
        <translation>整批任务</translation>
    </message>
    <message>
        <source>Paused</source>
        <comment>the batch line</comment>
        <translation>已暂停</translation>
    </message>
    <message numerus="yes">
        <source>%n converted</source>
        <extracomment>The counts after a batch, joined by &quot; · &quot; or &quot;, &quot;: &quot;118 converted · 2 failed · 1:02:03&quot;.</extracomment>
        <translation>
            <numerusform>已转换 %Ln 个</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>已跳过 %Ln 个</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>失败 %Ln 个</numerusform>
        </translation>
    </message>
    <message>
        <source>cancelled</source>
        <comment>a batch&apos;s outcome, after the counts</comment>
        <extracomment>After the counts of a batch that was cancelled: &quot;3 converted · cancelled&quot;.</extracomment>
        <translation>已取消</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Cancelled by user</source>
        <comment>a file&apos;s result</comment>
        <translation>已被用户取消</translation>
    </message>
    <message>
        <source>Encoding timed out (over 1 hour)</source>
        <translation>编码超时（超过 1 小时）</translation>
    </message>
    <message>
        <source>FFmpeg executable could not be launched.</source>
        <translation>无法启动 FFmpeg 可执行文件。</translation>
    </message>
    <message>
        <source>FFmpeg error: </source>
        <translation>FFmpeg 错误：</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>Skipped: the output already exists</source>
        <translation>已跳过：输出文件已存在</translation>
    </message>
    <message>
        <source>Skipped: the output is up to date</source>
        <translation>已跳过：输出文件已是最新</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;40% of this file&quot;.</extracomment>
        <translation>此文件</translation>
    </message>
    <message>
        <source>Could not create folder %1: %2</source>
        <translation>无法创建文件夹 %1：%2</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <extracomment>%1 is a time such as 1:05 or 1:02:03.</extracomment>
        <translation>已用时 %1</translation>
    </message>
    <message>
        <source>%1% of %2</source>
        <extracomment>%1 is a whole percentage; %2 is &quot;the batch&quot; or &quot;this file&quot;.</extracomment>
        <translation>%2已完成 %L1%</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <extracomment>An estimate of the time left, in seconds, minutes or hours.</extracomment>
        <translation>剩余约 %L1 秒</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>剩余约 %L1 分钟</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>剩余约 %L1 小时</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>剩余约 %L1 小时 %L2 分钟</translation>
    </message>
    <message>
        <source>Could not write in folder %1: %2</source>
        <translation>无法在文件夹 %1 中写入：%2</translation>
    </message>
    <message>
        <source>Could not put the finished file in place: %1</source>
        <translation>无法将完成的文件放到目标位置：%1</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>A frame rate, width or height choice: the input&apos;s own is kept.</extracomment>
        <translation>原始</translation>
    </message>
    <message>
        <source>(Same as input)</source>
        <extracomment>Shown as the output folder when none is chosen: each output goes beside its input.</extracomment>
        <translation>（与输入相同）</translation>
    </message>
    <message>
        <source>Select Media Files</source>
        <translation>选择媒体文件</translation>
    </message>
    <message>
        <source>Media Files</source>
        <translation>媒体文件</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>所有文件</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>选择输出文件夹</translation>
    </message>
    <message>
        <source>Select a Folder to Add</source>
        <translation>选择要添加的文件夹</translation>
    </message>
    <message>
        <source>No Files</source>
        <translation>没有文件</translation>
    </message>
    <message>
        <source>Please add files to encode.</source>
        <translation>请添加要编码的文件。</translation>
    </message>
    <message numerus="yes">
        <source>Starting batch encode of %n file(s)...</source>
        <translation>
            <numerusform>开始批量编码 %Ln 个文件...</numerusform>
        </translation>
    </message>
    <message>
        <source>Note: VP9/WebM encoding can be slow. Please be patient.</source>
        <translation>注意：VP9/WebM 编码可能较慢，请耐心等待。</translation>
    </message>
    <message>
        <source>Cancelling encoding...</source>
        <translation>正在取消编码...</translation>
    </message>
    <message>
        <source>Encoding file %1/%2: %3</source>
        <translation>正在编码文件 %L1/%L2：%3</translation>
    </message>
    <message>
        <source>--- Starting file %1/%2: %3 ---</source>
        <translation>--- 开始处理文件 %L1/%L2：%3 ---</translation>
    </message>
    <message>
        <source>Completed %1/%2 files</source>
        <translation>已完成 %L1/%L2 个文件</translation>
    </message>
    <message>
        <source>Encoding complete!</source>
        <translation>编码完成！</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>All encoding jobs finished!</source>
        <translation>所有编码任务均已完成！</translation>
    </message>
    <message>
        <source>Output Clash</source>
        <translation>输出冲突</translation>
    </message>
    <message numerus="yes">
        <source>Nothing was started: %n output file(s) would overwrite an input or another file&apos;s output.

%1

Remove or rename those entries, or choose another output folder.</source>
        <translation>
            <numerusform>未开始任何任务：有 %Ln 个输出文件会覆盖输入文件或其他文件的输出。

%1

请移除或重命名这些条目，或选择其他输出文件夹。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 would be written from both %2 and %3</source>
        <translation>%1 会同时由 %2 和 %3 写入</translation>
    </message>
    <message numerus="yes">
        <source>...and %n more</source>
        <translation>
            <numerusform>...以及其他 %Ln 个</numerusform>
        </translation>
    </message>
    <message>
        <source>Encoding could not start: the system would not create a worker thread.</source>
        <translation>无法开始编码：系统未能创建工作线程。</translation>
    </message>
    <message>
        <source>Waiting for the files being added to the list…</source>
        <translation>正在等待文件添加到列表…</translation>
    </message>
    <message>
        <source>Some Files Were Left Out</source>
        <translation>部分文件未被添加</translation>
    </message>
    <message>
        <source>Existing outputs:</source>
        <translation>已有输出文件：</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>覆盖</translation>
    </message>
    <message>
        <source>Skip</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>跳过</translation>
    </message>
    <message>
        <source>Overwrite if older</source>
        <extracomment>A choice for an output file that exists already: only when older than its input.</extracomment>
        <translation>较旧时覆盖</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>When done:</source>
        <translation>完成后：</translation>
    </message>
    <message>
        <source>Do nothing</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>不执行操作</translation>
    </message>
    <message>
        <source>Quit Quillmoth</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>退出 Quillmoth</translation>
    </message>
    <message>
        <source>Suspend</source>
        <extracomment>What happens when a batch is done: the computer is put to sleep.</extracomment>
        <translation>挂起</translation>
    </message>
    <message>
        <source>Power off</source>
        <extracomment>What happens when a batch is done: the computer is shut down.</extracomment>
        <translation>关机</translation>
    </message>
    <message>
        <source>The system does not let this session suspend the computer</source>
        <translation>系统不允许此会话挂起计算机</translation>
    </message>
    <message>
        <source>The system does not let this session power off the computer</source>
        <translation>系统不允许此会话关闭计算机</translation>
    </message>
    <message>
        <source>Quitting Quillmoth in %1 s</source>
        <translation>%L1 秒后退出 Quillmoth</translation>
    </message>
    <message>
        <source>Suspending in %1 s</source>
        <translation>%L1 秒后挂起</translation>
    </message>
    <message>
        <source>Powering off in %1 s</source>
        <translation>%L1 秒后关机</translation>
    </message>
    <message>
        <source>Encoding could not start</source>
        <translation>无法开始编码</translation>
    </message>
    <message>
        <source>Adding files from %1… %2 found</source>
        <translation>正在从 %1 添加文件… 已找到 %2 个</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>有 1 个文件夹无法读取</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>有 %Ln 个文件夹无法读取</numerusform>
        </translation>
    </message>
    <message>
        <source>1 name could not be read</source>
        <translation>有 1 个名称无法读取</translation>
    </message>
    <message numerus="yes">
        <source>%n names could not be read</source>
        <translation>
            <numerusform>有 %Ln 个名称无法读取</numerusform>
        </translation>
    </message>
    <message>
        <source>No media files found in %1</source>
        <translation>在 %1 中未找到媒体文件</translation>
    </message>
    <message>
        <source>Waiting</source>
        <comment>a file&apos;s state</comment>
        <translation>等待中</translation>
    </message>
    <message>
        <source>Converting</source>
        <comment>a file&apos;s state</comment>
        <translation>转换中</translation>
    </message>
    <message>
        <source>Converted</source>
        <comment>a file&apos;s state</comment>
        <translation>已转换</translation>
    </message>
    <message>
        <source>Skipped</source>
        <comment>a file&apos;s state</comment>
        <translation>已跳过</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <comment>a file&apos;s state</comment>
        <translation>已取消</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <comment>a file&apos;s state</comment>
        <translation>失败：%1</translation>
    </message>
    <message>
        <source>These folders could not be read:</source>
        <translation>无法读取以下文件夹：</translation>
    </message>
    <message>
        <source>These names are not valid in the system&apos;s encoding (rename them to add them):</source>
        <translation>以下名称在系统编码中无效（重命名后即可添加）：</translation>
    </message>
    <message>
        <source>Cover art not kept: %1 files cannot hold it</source>
        <translation>未保留封面：%1 文件无法容纳封面</translation>
    </message>
    <message>
        <source>Tags not kept: %1 files cannot hold them</source>
        <translation>未保留标签：%1 文件无法容纳标签</translation>
    </message>
    <message>
        <source>The input is a folder, not a file</source>
        <translation>输入是文件夹，不是文件</translation>
    </message>
    <message>
        <source>The input is a named pipe, which would hold the batch until something writes to it</source>
        <translation>输入是命名管道，在有程序写入之前会使批处理停住</translation>
    </message>
    <message>
        <source>The input is a device or a socket, not a file</source>
        <translation>输入是设备或套接字，不是文件</translation>
    </message>
    <message>
        <source>The output&apos;s name is too long for the disk it goes on: %1 bytes, where the disk allows %2</source>
        <translation>输出的名称对其所在磁盘来说太长：%1 字节，而磁盘最多允许 %2</translation>
    </message>
    <message>
        <source>Not converted</source>
        <comment>a file&apos;s state, after a cancel</comment>
        <translation>未转换</translation>
    </message>
    <message>
        <source>The entry %1 is the output of the entry %2</source>
        <translation>条目 %1 是条目 %2 的输出</translation>
    </message>
    <message>
        <source>1 file at once</source>
        <extracomment>The line under the status line while several files convert at once.</extracomment>
        <translation>同时转换 1 个文件</translation>
    </message>
    <message numerus="yes">
        <source>%n files at once</source>
        <translation>
            <numerusform>同时转换 %Ln 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>Tags and cover art could not be written into the converted file</source>
        <translation>无法将标签和封面写入转换后的文件</translation>
    </message>
    <message>
        <source>Converting, %1%</source>
        <comment>a file&apos;s state with its share done</comment>
        <translation>转换中，%L1%</translation>
    </message>
    <message>
        <source>Files at once:</source>
        <extracomment>How many files convert at the same time.</extracomment>
        <translation>同时转换的文件数：</translation>
    </message>
    <message>
        <source>These settings cannot work: %1</source>
        <extracomment>Beside Start: FFmpeg, tried on a moment of generated sound, refused the chosen settings; %1 is FFmpeg&apos;s own line, in English.</extracomment>
        <translation>这些设置无法使用：%1</translation>
    </message>
    <message>
        <source>Output Disk Full</source>
        <translation>输出磁盘已满</translation>
    </message>
    <message>
        <source>The disk that holds %1 is full, so the batch is paused.</source>
        <translation>存放 %1 的磁盘已满，因此批处理已暂停。</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from the size of its input).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>下一个文件 %1 在那里需要约 %2 的可用空间（根据其输入文件大小估算）。</translation>
    </message>
    <message>
        <source>Its existing output is replaced only once the new one is complete, so until then the disk must hold both.</source>
        <translation>其现有输出只会在新文件完成后才被替换，因此在此之前磁盘必须同时容纳两者。</translation>
    </message>
    <message>
        <source>Make room on the disk, then press Resume to go on.</source>
        <translation>请在磁盘上腾出空间，然后按“继续”以继续。</translation>
    </message>
    <message>
        <source>Last Batch Cut Short</source>
        <translation>上一批次未完成</translation>
    </message>
    <message>
        <source>The last batch ended before these outputs were finished, and their unfinished files have been removed:

%1

To convert what is missing, list the files again and choose &quot;Existing outputs: Skip&quot;: the outputs already there are left as they are.</source>
        <translation>上一批次在这些输出完成之前就结束了，其未完成的文件已被删除：

%1

要转换缺少的部分，请重新添加这些文件并选择“已有输出文件：跳过”：已有的输出保持不变。</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from its length and the output&apos;s bit rate).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>下一个文件 %1 需要那里约 %2 的可用空间（根据其时长和输出的比特率估算）。</translation>
    </message>
    <message>
        <source>ReplayGain not written: the converted file could not be measured</source>
        <translation>未写入 ReplayGain：无法测量转换后的文件</translation>
    </message>
    <message>
        <source>ReplayGain tags could not be written into the converted file</source>
        <translation>无法将 ReplayGain 标签写入转换后的文件</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album failed</source>
        <translation>未写入专辑增益：此专辑中有文件失败</translation>
    </message>
    <message>
        <source>Album gain not written: the batch was cancelled before this album was done</source>
        <translation>未写入专辑增益：此专辑完成前批处理已被取消</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album could not be measured</source>
        <translation>未写入专辑增益：无法测量此专辑中的某个文件</translation>
    </message>
    <message>
        <source>Album gain could not be written into the output</source>
        <translation>无法将专辑增益写入输出文件</translation>
    </message>
    <message>
        <source>ReplayGain not written: %1 files cannot hold it</source>
        <translation>未写入 ReplayGain：%1 文件无法容纳</translation>
    </message>
    <message>
        <source>Could not write the tags into the converted file: %1</source>
        <translation>无法将标签写入转换后的文件：%1</translation>
    </message>
</context>
</TS>
