<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_EG">
<context>
    <name>EncoderWindow</name>
    <message>
        <source>Input Files</source>
        <translation>ملفات الإدخال</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>التقدم</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>السجل</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>إضافة ملفات</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>إضافة مجلد...</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>إزالة المحدد</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>مسح الكل</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>صيغة الإخراج:</translation>
    </message>
    <message>
        <source>Audio Only (Extract/Convert)</source>
        <translation>صوت فقط (استخراج/تحويل)</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>إعدادات الصوت</translation>
    </message>
    <message>
        <source>Audio Codec:</source>
        <translation>مرماز الصوت:</translation>
    </message>
    <message>
        <source>Bit Depth:</source>
        <translation>عمق البت:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>معدل العينات:</translation>
    </message>
    <message>
        <source> kbps</source>
        <extracomment>The unit after a bitrate, with a space before it: &quot;192 kbps&quot;.</extracomment>
        <translation> kbps</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>معدل بت الصوت:</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>إعدادات الفيديو</translation>
    </message>
    <message>
        <source>Video Codec:</source>
        <translation>مرماز الفيديو:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>معدل بت الفيديو:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>العرض:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>الارتفاع:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>معدل الإطارات:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>الإخراج</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>مجلد الإخراج:</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>مجلد الإخراج</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>استعراض...</translation>
    </message>
    <message>
        <source>Start Encoding</source>
        <translation>بدء التحويل</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>جاهز</translation>
    </message>
    <message>
        <source>Progress of the current file</source>
        <translation>تقدم الملف الحالي</translation>
    </message>
    <message>
        <source>Progress of the batch</source>
        <translation>تقدم الدفعة</translation>
    </message>
    <message>
        <source>Keep cover art, tags and dates</source>
        <translation>الاحتفاظ بصورة الغلاف والوسوم والتواريخ</translation>
    </message>
    <message>
        <source>Write ReplayGain tags</source>
        <translation>كتابة وسوم ReplayGain</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>Quillmoth</name>
    <message>
        <source>Initializing...</source>
        <translation>جارٍ التهيئة...</translation>
    </message>
    <message>
        <source>FFmpeg Not Found</source>
        <translation>لم يُعثر على FFmpeg</translation>
    </message>
    <message>
        <source>FFmpeg is required but was not found.</source>
        <translation>يلزم وجود FFmpeg ولكن لم يُعثر عليه.</translation>
    </message>
    <message>
        <source>Please install FFmpeg:

Option 1: Install via Homebrew
  brew install ffmpeg

Option 2: Bundle FFmpeg with the app
  Place ffmpeg in the Frameworks folder</source>
        <translation>يُرجى تثبيت FFmpeg:

الخيار 1: التثبيت عبر Homebrew
  brew install ffmpeg

الخيار 2: تضمين FFmpeg مع التطبيق
  ضع ffmpeg في المجلد Frameworks</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>اكتمل التحويل</translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>جارٍ تحويل ملف واحد</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>جارٍ تحويل %Ln ملف</numerusform>
            <numerusform>جارٍ تحويل %Ln ملف</numerusform>
            <numerusform>جارٍ تحويل %Ln ملف</numerusform>
            <numerusform>جارٍ تحويل %Ln ملفات</numerusform>
            <numerusform>جارٍ تحويل %Ln ملفًا</numerusform>
            <numerusform>جارٍ تحويل %Ln ملف</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the counts of a finished batch</comment>
        <translation>، </translation>
    </message>
    <message>
        <source>Show</source>
        <comment>the finished notification&apos;s button</comment>
        <translation>عرض</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <extracomment>The batch line&apos;s first part; the parts are joined by &quot; · &quot;.</extracomment>
        <translation>الملف %L1 من %L2</translation>
    </message>
    <message>
        <source>the batch</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;12% of the batch&quot;.</extracomment>
        <translation>الدفعة</translation>
    </message>
    <message>
        <source>Paused</source>
        <comment>the batch line</comment>
        <translation>متوقف مؤقتًا</translation>
    </message>
    <message numerus="yes">
        <source>%n converted</source>
        <extracomment>The counts after a batch, joined by &quot; · &quot; or &quot;, &quot;: &quot;118 converted · 2 failed · 1:02:03&quot;.</extracomment>
        <translation>
            <numerusform>تم تحويل %Ln ملف</numerusform>
            <numerusform>تم تحويل %Ln ملف</numerusform>
            <numerusform>تم تحويل %Ln ملف</numerusform>
            <numerusform>تم تحويل %Ln ملفات</numerusform>
            <numerusform>تم تحويل %Ln ملفًا</numerusform>
            <numerusform>تم تحويل %Ln ملف</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>تم تخطي %Ln ملف</numerusform>
            <numerusform>تم تخطي %Ln ملف</numerusform>
            <numerusform>تم تخطي %Ln ملف</numerusform>
            <numerusform>تم تخطي %Ln ملفات</numerusform>
            <numerusform>تم تخطي %Ln ملفًا</numerusform>
            <numerusform>تم تخطي %Ln ملف</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>فشل تحويل %Ln ملف</numerusform>
            <numerusform>فشل تحويل %Ln ملف</numerusform>
            <numerusform>فشل تحويل %Ln ملف</numerusform>
            <numerusform>فشل تحويل %Ln ملفات</numerusform>
            <numerusform>فشل تحويل %Ln ملفًا</numerusform>
            <numerusform>فشل تحويل %Ln ملف</numerusform>
        </translation>
    </message>
    <message>
        <source>cancelled</source>
        <comment>a batch&apos;s outcome, after the counts</comment>
        <extracomment>After the counts of a batch that was cancelled: &quot;3 converted · cancelled&quot;.</extracomment>
        <translation>أُلغيت الدفعة</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>تم بنجاح</translation>
    </message>
    <message>
        <source>Cancelled by user</source>
        <comment>a file&apos;s result</comment>
        <translation>ألغاه المستخدم</translation>
    </message>
    <message>
        <source>Encoding timed out (over 1 hour)</source>
        <translation>انتهت مهلة التحويل (أكثر من ساعة واحدة)</translation>
    </message>
    <message>
        <source>FFmpeg executable could not be launched.</source>
        <translation>تعذّر تشغيل الملف التنفيذي لـ FFmpeg.</translation>
    </message>
    <message>
        <source>FFmpeg error: </source>
        <translation>خطأ FFmpeg: </translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>خطأ غير معروف</translation>
    </message>
    <message>
        <source>Skipped: the output already exists</source>
        <translation>تم التخطي: ملف الإخراج موجود بالفعل</translation>
    </message>
    <message>
        <source>Skipped: the output is up to date</source>
        <translation>تم التخطي: ملف الإخراج محدَّث</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;40% of this file&quot;.</extracomment>
        <translation>هذا الملف</translation>
    </message>
    <message>
        <source>Could not create folder %1: %2</source>
        <translation>تعذّر إنشاء المجلد %1: %2</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <extracomment>%1 is a time such as 1:05 or 1:02:03.</extracomment>
        <translation>مضى %1</translation>
    </message>
    <message>
        <source>%1% of %2</source>
        <extracomment>%1 is a whole percentage; %2 is &quot;the batch&quot; or &quot;this file&quot;.</extracomment>
        <translation>%L1٪ من %2</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <extracomment>An estimate of the time left, in seconds, minutes or hours.</extracomment>
        <translation>يتبقى نحو %L1 ث</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>يتبقى نحو %L1 د</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>يتبقى نحو %L1 س</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>يتبقى نحو %L1 س %L2 د</translation>
    </message>
    <message>
        <source>Could not write in folder %1: %2</source>
        <translation>تعذّرت الكتابة في المجلد %1: %2</translation>
    </message>
    <message>
        <source>Could not put the finished file in place: %1</source>
        <translation>تعذّر نقل الملف المكتمل إلى مكانه: %1</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>A frame rate, width or height choice: the input&apos;s own is kept.</extracomment>
        <translation>الأصلي</translation>
    </message>
    <message>
        <source>(Same as input)</source>
        <extracomment>Shown as the output folder when none is chosen: each output goes beside its input.</extracomment>
        <translation>(مثل الإدخال)</translation>
    </message>
    <message>
        <source>Select Media Files</source>
        <translation>اختر ملفات الوسائط</translation>
    </message>
    <message>
        <source>Media Files</source>
        <translation>ملفات الوسائط</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>كل الملفات</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>اختر مجلد الإخراج</translation>
    </message>
    <message>
        <source>Select a Folder to Add</source>
        <translation>اختر مجلدًا لإضافته</translation>
    </message>
    <message>
        <source>No Files</source>
        <translation>لا توجد ملفات</translation>
    </message>
    <message>
        <source>Please add files to encode.</source>
        <translation>يُرجى إضافة ملفات لتحويلها.</translation>
    </message>
    <message numerus="yes">
        <source>Starting batch encode of %n file(s)...</source>
        <translation>
            <numerusform>بدء تحويل دفعة من %Ln ملف...</numerusform>
            <numerusform>بدء تحويل دفعة من %Ln ملف...</numerusform>
            <numerusform>بدء تحويل دفعة من %Ln ملف...</numerusform>
            <numerusform>بدء تحويل دفعة من %Ln ملفات...</numerusform>
            <numerusform>بدء تحويل دفعة من %Ln ملفًا...</numerusform>
            <numerusform>بدء تحويل دفعة من %Ln ملف...</numerusform>
        </translation>
    </message>
    <message>
        <source>Note: VP9/WebM encoding can be slow. Please be patient.</source>
        <translation>ملاحظة: قد يكون الترميز بصيغة VP9/WebM بطيئًا. يُرجى التحلي بالصبر.</translation>
    </message>
    <message>
        <source>Cancelling encoding...</source>
        <translation>جارٍ إلغاء التحويل...</translation>
    </message>
    <message>
        <source>Encoding file %1/%2: %3</source>
        <translation>جارٍ تحويل الملف %L1 من %L2: %3</translation>
    </message>
    <message>
        <source>--- Starting file %1/%2: %3 ---</source>
        <translation>--- بدء الملف %L1 من %L2: %3 ---</translation>
    </message>
    <message>
        <source>Completed %1/%2 files</source>
        <translation>اكتمل %L1 من أصل %L2 من الملفات</translation>
    </message>
    <message>
        <source>Encoding complete!</source>
        <translation>اكتمل التحويل!</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>اكتمل</translation>
    </message>
    <message>
        <source>All encoding jobs finished!</source>
        <translation>انتهت جميع مهام التحويل!</translation>
    </message>
    <message>
        <source>Output Clash</source>
        <translation>تعارض في الإخراج</translation>
    </message>
    <message numerus="yes">
        <source>Nothing was started: %n output file(s) would overwrite an input or another file&apos;s output.

%1

Remove or rename those entries, or choose another output folder.</source>
        <translation>
            <numerusform>لم يبدأ أي شيء: سيستبدل %Ln من ملفات الإخراج ملفَ إدخال أو ملفَ إخراج لملف آخر.

%1

أزل هذه العناصر أو أعد تسميتها، أو اختر مجلد إخراج آخر.</numerusform>
            <numerusform>لم يبدأ أي شيء: سيستبدل %Ln من ملفات الإخراج ملفَ إدخال أو ملفَ إخراج لملف آخر.

%1

أزل هذه العناصر أو أعد تسميتها، أو اختر مجلد إخراج آخر.</numerusform>
            <numerusform>لم يبدأ أي شيء: سيستبدل %Ln من ملفات الإخراج ملفَ إدخال أو ملفَ إخراج لملف آخر.

%1

أزل هذه العناصر أو أعد تسميتها، أو اختر مجلد إخراج آخر.</numerusform>
            <numerusform>لم يبدأ أي شيء: سيستبدل %Ln من ملفات الإخراج ملفَ إدخال أو ملفَ إخراج لملف آخر.

%1

أزل هذه العناصر أو أعد تسميتها، أو اختر مجلد إخراج آخر.</numerusform>
            <numerusform>لم يبدأ أي شيء: سيستبدل %Ln من ملفات الإخراج ملفَ إدخال أو ملفَ إخراج لملف آخر.

%1

أزل هذه العناصر أو أعد تسميتها، أو اختر مجلد إخراج آخر.</numerusform>
            <numerusform>لم يبدأ أي شيء: سيستبدل %Ln من ملفات الإخراج ملفَ إدخال أو ملفَ إخراج لملف آخر.

%1

أزل هذه العناصر أو أعد تسميتها، أو اختر مجلد إخراج آخر.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 would be written from both %2 and %3</source>
        <translation>سيُكتب %1 من %2 ومن %3 معًا</translation>
    </message>
    <message numerus="yes">
        <source>...and %n more</source>
        <translation>
            <numerusform>...و%Ln أخرى</numerusform>
            <numerusform>...و%Ln أخرى</numerusform>
            <numerusform>...و%Ln أخرى</numerusform>
            <numerusform>...و%Ln أخرى</numerusform>
            <numerusform>...و%Ln أخرى</numerusform>
            <numerusform>...و%Ln أخرى</numerusform>
        </translation>
    </message>
    <message>
        <source>Encoding could not start: the system would not create a worker thread.</source>
        <translation>تعذّر بدء التحويل: لم ينشئ النظام خيط عمل.</translation>
    </message>
    <message>
        <source>Waiting for the files being added to the list…</source>
        <translation>في انتظار الملفات الجاري إضافتها إلى القائمة…</translation>
    </message>
    <message>
        <source>Some Files Were Left Out</source>
        <translation>لم تُضَف بعض الملفات</translation>
    </message>
    <message>
        <source>Existing outputs:</source>
        <translation>ملفات الإخراج الموجودة:</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>استبدال</translation>
    </message>
    <message>
        <source>Skip</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>تخطي</translation>
    </message>
    <message>
        <source>Overwrite if older</source>
        <extracomment>A choice for an output file that exists already: only when older than its input.</extracomment>
        <translation>استبدال إن كان أقدم</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>استئناف</translation>
    </message>
    <message>
        <source>When done:</source>
        <translation>عند الانتهاء:</translation>
    </message>
    <message>
        <source>Do nothing</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>لا تفعل شيئًا</translation>
    </message>
    <message>
        <source>Quit Quillmoth</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>إنهاء Quillmoth</translation>
    </message>
    <message>
        <source>Suspend</source>
        <extracomment>What happens when a batch is done: the computer is put to sleep.</extracomment>
        <translation>تعليق</translation>
    </message>
    <message>
        <source>Power off</source>
        <extracomment>What happens when a batch is done: the computer is shut down.</extracomment>
        <translation>إيقاف التشغيل</translation>
    </message>
    <message>
        <source>The system does not let this session suspend the computer</source>
        <translation>لا يسمح النظام لهذه الجلسة بتعليق الحاسوب</translation>
    </message>
    <message>
        <source>The system does not let this session power off the computer</source>
        <translation>لا يسمح النظام لهذه الجلسة بإيقاف تشغيل الحاسوب</translation>
    </message>
    <message>
        <source>Quitting Quillmoth in %1 s</source>
        <translation>إنهاء Quillmoth خلال %L1 ث</translation>
    </message>
    <message>
        <source>Suspending in %1 s</source>
        <translation>التعليق خلال %L1 ث</translation>
    </message>
    <message>
        <source>Powering off in %1 s</source>
        <translation>إيقاف التشغيل خلال %L1 ث</translation>
    </message>
    <message>
        <source>Encoding could not start</source>
        <translation>تعذّر بدء التحويل</translation>
    </message>
    <message>
        <source>Adding files from %1… %2 found</source>
        <translation>جارٍ إضافة الملفات من %1… عُثر على %2</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>تعذّرت قراءة مجلد واحد</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>تعذّرت قراءة %Ln مجلد</numerusform>
            <numerusform>تعذّرت قراءة %Ln مجلد</numerusform>
            <numerusform>تعذّرت قراءة %Ln مجلد</numerusform>
            <numerusform>تعذّرت قراءة %Ln مجلدات</numerusform>
            <numerusform>تعذّرت قراءة %Ln مجلدًا</numerusform>
            <numerusform>تعذّرت قراءة %Ln مجلد</numerusform>
        </translation>
    </message>
    <message>
        <source>1 name could not be read</source>
        <translation>تعذّرت قراءة اسم واحد</translation>
    </message>
    <message numerus="yes">
        <source>%n names could not be read</source>
        <translation>
            <numerusform>تعذّرت قراءة %Ln اسم</numerusform>
            <numerusform>تعذّرت قراءة %Ln اسم</numerusform>
            <numerusform>تعذّرت قراءة %Ln اسم</numerusform>
            <numerusform>تعذّرت قراءة %Ln أسماء</numerusform>
            <numerusform>تعذّرت قراءة %Ln اسمًا</numerusform>
            <numerusform>تعذّرت قراءة %Ln اسم</numerusform>
        </translation>
    </message>
    <message>
        <source>No media files found in %1</source>
        <translation>لم يُعثر على ملفات وسائط في %1</translation>
    </message>
    <message>
        <source>Waiting</source>
        <comment>a file&apos;s state</comment>
        <translation>في الانتظار</translation>
    </message>
    <message>
        <source>Converting</source>
        <comment>a file&apos;s state</comment>
        <translation>جارٍ التحويل</translation>
    </message>
    <message>
        <source>Converted</source>
        <comment>a file&apos;s state</comment>
        <translation>تم التحويل</translation>
    </message>
    <message>
        <source>Skipped</source>
        <comment>a file&apos;s state</comment>
        <translation>تم التخطي</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <comment>a file&apos;s state</comment>
        <translation>ملغى</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <comment>a file&apos;s state</comment>
        <translation>فشل: %1</translation>
    </message>
    <message>
        <source>These folders could not be read:</source>
        <translation>تعذّرت قراءة هذه المجلدات:</translation>
    </message>
    <message>
        <source>These names are not valid in the system&apos;s encoding (rename them to add them):</source>
        <translation>هذه الأسماء غير صالحة في ترميز النظام (أعد تسميتها لإضافتها):</translation>
    </message>
    <message>
        <source>Cover art not kept: %1 files cannot hold it</source>
        <translation>لم يُحتفَظ بصورة الغلاف: لا يمكن لملفات %1 أن تحملها</translation>
    </message>
    <message>
        <source>Tags not kept: %1 files cannot hold them</source>
        <translation>لم يُحتفَظ بالوسوم: لا يمكن لملفات %1 أن تحملها</translation>
    </message>
    <message>
        <source>The input is a folder, not a file</source>
        <translation>المدخل مجلد وليس ملفًا</translation>
    </message>
    <message>
        <source>The input is a named pipe, which would hold the batch until something writes to it</source>
        <translation>المدخل أنبوب مسمّى، سيوقف الدفعة حتى يكتب فيه شيء ما</translation>
    </message>
    <message>
        <source>The input is a device or a socket, not a file</source>
        <translation>المدخل جهاز أو مقبس وليس ملفًا</translation>
    </message>
    <message>
        <source>The output&apos;s name is too long for the disk it goes on: %1 bytes, where the disk allows %2</source>
        <translation>اسم المخرج أطول مما يسمح به قرصه: %1 بايت، والقرص يسمح بـ %2</translation>
    </message>
    <message>
        <source>Not converted</source>
        <comment>a file&apos;s state, after a cancel</comment>
        <translation>لم يُحوَّل</translation>
    </message>
    <message>
        <source>The entry %1 is the output of the entry %2</source>
        <translation>المدخل %1 هو مخرج المدخل %2</translation>
    </message>
    <message>
        <source>1 file at once</source>
        <extracomment>The line under the status line while several files convert at once.</extracomment>
        <translation>ملف واحد في آن واحد</translation>
    </message>
    <message numerus="yes">
        <source>%n files at once</source>
        <translation>
            <numerusform>%Ln ملف في آن واحد</numerusform>
            <numerusform>%Ln ملف في آن واحد</numerusform>
            <numerusform>%Ln ملفان في آن واحد</numerusform>
            <numerusform>%Ln ملفات في آن واحد</numerusform>
            <numerusform>%Ln ملفًا في آن واحد</numerusform>
            <numerusform>%Ln ملف في آن واحد</numerusform>
        </translation>
    </message>
    <message>
        <source>Tags and cover art could not be written into the converted file</source>
        <translation>تعذّرت كتابة الوسوم وصورة الغلاف في الملف المحوَّل</translation>
    </message>
    <message>
        <source>Converting, %1%</source>
        <comment>a file&apos;s state with its share done</comment>
        <translation>جارٍ التحويل، %L1٪</translation>
    </message>
    <message>
        <source>Files at once:</source>
        <extracomment>How many files convert at the same time.</extracomment>
        <translation>ملفات في آن واحد:</translation>
    </message>
    <message>
        <source>These settings cannot work: %1</source>
        <extracomment>Beside Start: FFmpeg, tried on a moment of generated sound, refused the chosen settings; %1 is FFmpeg&apos;s own line, in English.</extracomment>
        <translation>لا يمكن أن تعمل هذه الإعدادات: %1</translation>
    </message>
    <message>
        <source>Output Disk Full</source>
        <translation>قرص الإخراج ممتلئ</translation>
    </message>
    <message>
        <source>The disk that holds %1 is full, so the batch is paused.</source>
        <translation>القرص الذي يحوي %1 ممتلئ، لذا أُوقفت الدفعة مؤقتًا.</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from the size of its input).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>يحتاج الملف التالي، %1، إلى نحو %2 من المساحة الحرة هناك (تقدير من حجم ملف إدخاله).</translation>
    </message>
    <message>
        <source>Its existing output is replaced only once the new one is complete, so until then the disk must hold both.</source>
        <translation>لا يُستبدل ملف إخراجه الموجود إلا بعد اكتمال الجديد، لذا يجب أن يتسع القرص لكليهما حتى ذلك الحين.</translation>
    </message>
    <message>
        <source>Make room on the disk, then press Resume to go on.</source>
        <translation>أفرغ مساحة على القرص، ثم اضغط «استئناف» للمتابعة.</translation>
    </message>
    <message>
        <source>Last Batch Cut Short</source>
        <translation>توقفت الدفعة الأخيرة قبل اكتمالها</translation>
    </message>
    <message>
        <source>The last batch ended before these outputs were finished, and their unfinished files have been removed:

%1

To convert what is missing, list the files again and choose &quot;Existing outputs: Skip&quot;: the outputs already there are left as they are.</source>
        <translation>انتهت الدفعة الأخيرة قبل أن تكتمل ملفات الإخراج هذه، وأُزيلت ملفاتها غير المكتملة:

%1

لتحويل ما ينقص، أضف الملفات مرة أخرى واختر «ملفات الإخراج الموجودة: تخطي»: تبقى ملفات الإخراج الموجودة كما هي.</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from its length and the output&apos;s bit rate).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>يحتاج الملف التالي، %1، إلى نحو %2 من المساحة الحرة هناك (تقدير من مدته ومعدل بت المخرج).</translation>
    </message>
    <message>
        <source>ReplayGain not written: the converted file could not be measured</source>
        <translation>لم يُكتب ReplayGain: تعذّر قياس الملف المحوَّل</translation>
    </message>
    <message>
        <source>ReplayGain tags could not be written into the converted file</source>
        <translation>تعذّرت كتابة وسوم ReplayGain في الملف المحوَّل</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album failed</source>
        <translation>لم يُكتب كسب الألبوم: فشل ملف من هذا الألبوم</translation>
    </message>
    <message>
        <source>Album gain not written: the batch was cancelled before this album was done</source>
        <translation>لم يُكتب كسب الألبوم: أُلغيت الدفعة قبل اكتمال هذا الألبوم</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album could not be measured</source>
        <translation>لم يُكتب كسب الألبوم: تعذّر قياس ملف من هذا الألبوم</translation>
    </message>
    <message>
        <source>Album gain could not be written into the output</source>
        <translation>تعذّرت كتابة كسب الألبوم في المُخرَج</translation>
    </message>
    <message>
        <source>ReplayGain not written: %1 files cannot hold it</source>
        <translation>لم يُكتب ReplayGain: لا يمكن لملفات %1 أن تحمله</translation>
    </message>
    <message>
        <source>Could not write the tags into the converted file: %1</source>
        <translation>تعذّرت كتابة الوسوم في الملف المحوَّل: %1</translation>
    </message>
</context>
</TS>
