<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>EncoderWindow</name>
    <message>
        <source>Input Files</source>
        <translation>Arquivos de entrada</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progresso</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Adicionar arquivos</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>Adicionar pasta...</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Remover selecionados</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Limpar tudo</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Formato de saída:</translation>
    </message>
    <message>
        <source>Audio Only (Extract/Convert)</source>
        <translation>Somente áudio (extrair/converter)</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Opções de áudio</translation>
    </message>
    <message>
        <source>Audio Codec:</source>
        <translation>Codificador de áudio:</translation>
    </message>
    <message>
        <source>Bit Depth:</source>
        <translation>Bits por amostra:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Taxa de amostragem:</translation>
    </message>
    <message>
        <source> kbps</source>
        <extracomment>The unit after a bitrate, with a space before it: &quot;192 kbps&quot;.</extracomment>
        <translation> kbps</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Taxa de bits do áudio:</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Opções de vídeo</translation>
    </message>
    <message>
        <source>Video Codec:</source>
        <translation>Codificador de vídeo:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>Taxa de bits do vídeo:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largura:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Altura:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Taxa de quadros:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Saída</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Pasta de saída:</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Procurar...</translation>
    </message>
    <message>
        <source>Start Encoding</source>
        <translation>Iniciar conversão</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Progress of the current file</source>
        <translation>Progresso do arquivo atual</translation>
    </message>
    <message>
        <source>Progress of the batch</source>
        <translation>Progresso do lote</translation>
    </message>
    <message>
        <source>Keep cover art, tags and dates</source>
        <translation>Manter capa, tags e datas</translation>
    </message>
    <message>
        <source>Write ReplayGain tags</source>
        <translation>Gravar tags ReplayGain</translation>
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
        <translation>Inicializando...</translation>
    </message>
    <message>
        <source>FFmpeg Not Found</source>
        <translation>FFmpeg não encontrado</translation>
    </message>
    <message>
        <source>FFmpeg is required but was not found.</source>
        <translation>O FFmpeg é necessário, mas não foi encontrado.</translation>
    </message>
    <message>
        <source>Please install FFmpeg:

Option 1: Install via Homebrew
  brew install ffmpeg

Option 2: Bundle FFmpeg with the app
  Place ffmpeg in the Frameworks folder</source>
        <translation>Instale o FFmpeg:

Opção 1: instalar pelo Homebrew
  brew install ffmpeg

Opção 2: incluir o FFmpeg no aplicativo
  Coloque o ffmpeg na pasta Frameworks</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversão concluída</translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>Convertendo 1 arquivo</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>Convertendo %Ln arquivo</numerusform>
            <numerusform>Convertendo %Ln arquivos</numerusform>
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
        <translation>Arquivo %L1 de %L2</translation>
    </message>
    <message>
        <source>the batch</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;12% of the batch&quot;.</extracomment>
        <translation>do lote</translation>
    </message>
    <message>
        <source>Paused</source>
        <comment>the batch line</comment>
        <translation>Pausado</translation>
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
            <numerusform>%Ln ignorado</numerusform>
            <numerusform>%Ln ignorados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%Ln com falha</numerusform>
            <numerusform>%Ln com falha</numerusform>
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
        <translation>Sucesso</translation>
    </message>
    <message>
        <source>Cancelled by user</source>
        <comment>a file&apos;s result</comment>
        <translation>Cancelado pelo usuário</translation>
    </message>
    <message>
        <source>Encoding timed out (over 1 hour)</source>
        <translation>A conversão excedeu o tempo limite (mais de 1 hora)</translation>
    </message>
    <message>
        <source>FFmpeg executable could not be launched.</source>
        <translation>Não foi possível iniciar o executável do FFmpeg.</translation>
    </message>
    <message>
        <source>FFmpeg error: </source>
        <translation>Erro do FFmpeg: </translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erro desconhecido</translation>
    </message>
    <message>
        <source>Skipped: the output already exists</source>
        <translation>Ignorado: o arquivo de saída já existe</translation>
    </message>
    <message>
        <source>Skipped: the output is up to date</source>
        <translation>Ignorado: o arquivo de saída está atualizado</translation>
    </message>
    <message>
        <source>this file</source>
        <extracomment>Fills %2 of &quot;%1% of %2&quot; (its percentage done): &quot;40% of this file&quot;.</extracomment>
        <translation>deste arquivo</translation>
    </message>
    <message>
        <source>Could not create folder %1: %2</source>
        <translation>Não foi possível criar a pasta %1: %2</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <extracomment>%1 is a time such as 1:05 or 1:02:03.</extracomment>
        <translation>%1 decorridos</translation>
    </message>
    <message>
        <source>%1% of %2</source>
        <extracomment>%1 is a whole percentage; %2 is &quot;the batch&quot; or &quot;this file&quot;.</extracomment>
        <translation>%L1% %2</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <extracomment>An estimate of the time left, in seconds, minutes or hours.</extracomment>
        <translation>cerca de %L1 s restantes</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>cerca de %L1 min restantes</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>cerca de %L1 h restantes</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>cerca de %L1 h %L2 min restantes</translation>
    </message>
    <message>
        <source>Could not write in folder %1: %2</source>
        <translation>Não foi possível gravar na pasta %1: %2</translation>
    </message>
    <message>
        <source>Could not put the finished file in place: %1</source>
        <translation>Não foi possível mover o arquivo concluído para o destino: %1</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>A frame rate, width or height choice: the input&apos;s own is kept.</extracomment>
        <translation>Da entrada</translation>
    </message>
    <message>
        <source>(Same as input)</source>
        <extracomment>Shown as the output folder when none is chosen: each output goes beside its input.</extracomment>
        <translation>(Igual à entrada)</translation>
    </message>
    <message>
        <source>Select Media Files</source>
        <translation>Selecionar arquivos de mídia</translation>
    </message>
    <message>
        <source>Media Files</source>
        <translation>Arquivos de mídia</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Todos os arquivos</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Selecionar pasta de saída</translation>
    </message>
    <message>
        <source>Select a Folder to Add</source>
        <translation>Selecionar uma pasta para adicionar</translation>
    </message>
    <message>
        <source>No Files</source>
        <translation>Nenhum arquivo</translation>
    </message>
    <message>
        <source>Please add files to encode.</source>
        <translation>Adicione arquivos para converter.</translation>
    </message>
    <message numerus="yes">
        <source>Starting batch encode of %n file(s)...</source>
        <translation>
            <numerusform>Iniciando a conversão em lote de %Ln arquivo...</numerusform>
            <numerusform>Iniciando a conversão em lote de %Ln arquivos...</numerusform>
        </translation>
    </message>
    <message>
        <source>Note: VP9/WebM encoding can be slow. Please be patient.</source>
        <translation>Observação: a codificação em VP9/WebM pode ser lenta. Tenha paciência.</translation>
    </message>
    <message>
        <source>Cancelling encoding...</source>
        <translation>Cancelando a conversão...</translation>
    </message>
    <message>
        <source>Encoding file %1/%2: %3</source>
        <translation>Convertendo arquivo %L1/%L2: %3</translation>
    </message>
    <message>
        <source>--- Starting file %1/%2: %3 ---</source>
        <translation>--- Iniciando arquivo %L1/%L2: %3 ---</translation>
    </message>
    <message>
        <source>Completed %1/%2 files</source>
        <translation>%L1/%L2 arquivos concluídos</translation>
    </message>
    <message>
        <source>Encoding complete!</source>
        <translation>Conversão concluída!</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>All encoding jobs finished!</source>
        <translation>Todas as conversões foram concluídas!</translation>
    </message>
    <message>
        <source>Output Clash</source>
        <translation>Conflito de saída</translation>
    </message>
    <message numerus="yes">
        <source>Nothing was started: %n output file(s) would overwrite an input or another file&apos;s output.

%1

Remove or rename those entries, or choose another output folder.</source>
        <translation>
            <numerusform>Nada foi iniciado: %Ln arquivo de saída substituiria uma entrada ou a saída de outro arquivo.

%1

Remova ou renomeie esses itens ou escolha outra pasta de saída.</numerusform>
            <numerusform>Nada foi iniciado: %Ln arquivos de saída substituiriam uma entrada ou a saída de outro arquivo.

%1

Remova ou renomeie esses itens ou escolha outra pasta de saída.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 would be written from both %2 and %3</source>
        <translation>%1 seria gravado a partir de %2 e também de %3</translation>
    </message>
    <message numerus="yes">
        <source>...and %n more</source>
        <translation>
            <numerusform>...e mais %Ln</numerusform>
            <numerusform>...e mais %Ln</numerusform>
        </translation>
    </message>
    <message>
        <source>Encoding could not start: the system would not create a worker thread.</source>
        <translation>Não foi possível iniciar a conversão: o sistema não criou uma linha de execução de trabalho.</translation>
    </message>
    <message>
        <source>Waiting for the files being added to the list…</source>
        <translation>Aguardando os arquivos que estão sendo adicionados à lista…</translation>
    </message>
    <message>
        <source>Some Files Were Left Out</source>
        <translation>Alguns arquivos ficaram de fora</translation>
    </message>
    <message>
        <source>Existing outputs:</source>
        <translation>Saídas existentes:</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>Substituir</translation>
    </message>
    <message>
        <source>Skip</source>
        <extracomment>A choice for an output file that exists already.</extracomment>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>Overwrite if older</source>
        <extracomment>A choice for an output file that exists already: only when older than its input.</extracomment>
        <translation>Substituir se mais antigo</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Retomar</translation>
    </message>
    <message>
        <source>When done:</source>
        <translation>Ao concluir:</translation>
    </message>
    <message>
        <source>Do nothing</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>Não fazer nada</translation>
    </message>
    <message>
        <source>Quit Quillmoth</source>
        <extracomment>What happens when a batch is done.</extracomment>
        <translation>Sair do Quillmoth</translation>
    </message>
    <message>
        <source>Suspend</source>
        <extracomment>What happens when a batch is done: the computer is put to sleep.</extracomment>
        <translation>Suspender</translation>
    </message>
    <message>
        <source>Power off</source>
        <extracomment>What happens when a batch is done: the computer is shut down.</extracomment>
        <translation>Desligar</translation>
    </message>
    <message>
        <source>The system does not let this session suspend the computer</source>
        <translation>O sistema não permite que esta sessão suspenda o computador</translation>
    </message>
    <message>
        <source>The system does not let this session power off the computer</source>
        <translation>O sistema não permite que esta sessão desligue o computador</translation>
    </message>
    <message>
        <source>Quitting Quillmoth in %1 s</source>
        <translation>Saindo do Quillmoth em %L1 s</translation>
    </message>
    <message>
        <source>Suspending in %1 s</source>
        <translation>Suspendendo em %L1 s</translation>
    </message>
    <message>
        <source>Powering off in %1 s</source>
        <translation>Desligando em %L1 s</translation>
    </message>
    <message>
        <source>Encoding could not start</source>
        <translation>Não foi possível iniciar a conversão</translation>
    </message>
    <message>
        <source>Adding files from %1… %2 found</source>
        <translation>Adicionando arquivos de %1… %2 encontrados</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>1 pasta não pôde ser lida</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>%Ln pasta não pôde ser lida</numerusform>
            <numerusform>%Ln pastas não puderam ser lidas</numerusform>
        </translation>
    </message>
    <message>
        <source>1 name could not be read</source>
        <translation>1 nome não pôde ser lido</translation>
    </message>
    <message numerus="yes">
        <source>%n names could not be read</source>
        <translation>
            <numerusform>%Ln nome não pôde ser lido</numerusform>
            <numerusform>%Ln nomes não puderam ser lidos</numerusform>
        </translation>
    </message>
    <message>
        <source>No media files found in %1</source>
        <translation>Nenhum arquivo de mídia encontrado em %1</translation>
    </message>
    <message>
        <source>Waiting</source>
        <comment>a file&apos;s state</comment>
        <translation>Aguardando</translation>
    </message>
    <message>
        <source>Converting</source>
        <comment>a file&apos;s state</comment>
        <translation>Convertendo</translation>
    </message>
    <message>
        <source>Converted</source>
        <comment>a file&apos;s state</comment>
        <translation>Convertido</translation>
    </message>
    <message>
        <source>Skipped</source>
        <comment>a file&apos;s state</comment>
        <translation>Ignorado</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <comment>a file&apos;s state</comment>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <comment>a file&apos;s state</comment>
        <translation>Falhou: %1</translation>
    </message>
    <message>
        <source>These folders could not be read:</source>
        <translation>Não foi possível ler estas pastas:</translation>
    </message>
    <message>
        <source>These names are not valid in the system&apos;s encoding (rename them to add them):</source>
        <translation>Estes nomes não são válidos na codificação do sistema (renomeie-os para adicioná-los):</translation>
    </message>
    <message>
        <source>Cover art not kept: %1 files cannot hold it</source>
        <translation>Capa não mantida: arquivos %1 não podem contê-la</translation>
    </message>
    <message>
        <source>Tags not kept: %1 files cannot hold them</source>
        <translation>Tags não mantidas: arquivos %1 não podem contê-las</translation>
    </message>
    <message>
        <source>The input is a folder, not a file</source>
        <translation>A entrada é uma pasta, não um arquivo</translation>
    </message>
    <message>
        <source>The input is a named pipe, which would hold the batch until something writes to it</source>
        <translation>A entrada é um pipe nomeado, que prenderia o lote até que algo escrevesse nele</translation>
    </message>
    <message>
        <source>The input is a device or a socket, not a file</source>
        <translation>A entrada é um dispositivo ou um socket, não um arquivo</translation>
    </message>
    <message>
        <source>The output&apos;s name is too long for the disk it goes on: %1 bytes, where the disk allows %2</source>
        <translation>O nome da saída é longo demais para o seu disco: %1 bytes, e o disco permite %2</translation>
    </message>
    <message>
        <source>Not converted</source>
        <comment>a file&apos;s state, after a cancel</comment>
        <translation>Não convertido</translation>
    </message>
    <message>
        <source>The entry %1 is the output of the entry %2</source>
        <translation>A entrada %1 é a saída da entrada %2</translation>
    </message>
    <message>
        <source>1 file at once</source>
        <extracomment>The line under the status line while several files convert at once.</extracomment>
        <translation>1 arquivo ao mesmo tempo</translation>
    </message>
    <message numerus="yes">
        <source>%n files at once</source>
        <translation>
            <numerusform>%Ln arquivo ao mesmo tempo</numerusform>
            <numerusform>%Ln arquivos ao mesmo tempo</numerusform>
        </translation>
    </message>
    <message>
        <source>Tags and cover art could not be written into the converted file</source>
        <translation>Não foi possível gravar as tags e a capa no arquivo convertido</translation>
    </message>
    <message>
        <source>Converting, %1%</source>
        <comment>a file&apos;s state with its share done</comment>
        <translation>Convertendo, %L1%</translation>
    </message>
    <message>
        <source>Files at once:</source>
        <extracomment>How many files convert at the same time.</extracomment>
        <translation>Arquivos simultâneos:</translation>
    </message>
    <message>
        <source>These settings cannot work: %1</source>
        <extracomment>Beside Start: FFmpeg, tried on a moment of generated sound, refused the chosen settings; %1 is FFmpeg&apos;s own line, in English.</extracomment>
        <translation>Estas configurações não podem funcionar: %1</translation>
    </message>
    <message>
        <source>Output Disk Full</source>
        <translation>Disco de saída cheio</translation>
    </message>
    <message>
        <source>The disk that holds %1 is full, so the batch is paused.</source>
        <translation>O disco que contém %1 está cheio, por isso o lote está pausado.</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from the size of its input).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>O próximo arquivo, %1, precisa de cerca de %2 de espaço livre lá (uma estimativa a partir do tamanho da sua entrada).</translation>
    </message>
    <message>
        <source>Its existing output is replaced only once the new one is complete, so until then the disk must hold both.</source>
        <translation>A saída existente só é substituída quando a nova estiver completa, então até lá o disco precisa comportar as duas.</translation>
    </message>
    <message>
        <source>Make room on the disk, then press Resume to go on.</source>
        <translation>Libere espaço no disco e clique em “Retomar” para continuar.</translation>
    </message>
    <message>
        <source>Last Batch Cut Short</source>
        <translation>O último lote foi interrompido</translation>
    </message>
    <message>
        <source>The last batch ended before these outputs were finished, and their unfinished files have been removed:

%1

To convert what is missing, list the files again and choose &quot;Existing outputs: Skip&quot;: the outputs already there are left as they are.</source>
        <translation>O último lote terminou antes de estas saídas ficarem prontas, e seus arquivos inacabados foram removidos:

%1

Para converter o que falta, adicione os arquivos de novo e escolha “Saídas existentes: Ignorar”: as saídas que já existem ficam como estão.</translation>
    </message>
    <message>
        <source>The next file, %1, needs about %2 of free space there (an estimate from its length and the output&apos;s bit rate).</source>
        <extracomment>%2 is a size such as &quot;45.3 MB&quot;.</extracomment>
        <translation>O próximo arquivo, %1, precisa de cerca de %2 de espaço livre ali (estimativa a partir da duração e da taxa de bits da saída).</translation>
    </message>
    <message>
        <source>ReplayGain not written: the converted file could not be measured</source>
        <translation>ReplayGain não gravado: não foi possível medir o arquivo convertido</translation>
    </message>
    <message>
        <source>ReplayGain tags could not be written into the converted file</source>
        <translation>Não foi possível gravar as tags ReplayGain no arquivo convertido</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album failed</source>
        <translation>Ganho do álbum não gravado: um arquivo deste álbum falhou</translation>
    </message>
    <message>
        <source>Album gain not written: the batch was cancelled before this album was done</source>
        <translation>Ganho do álbum não gravado: o lote foi cancelado antes de este álbum terminar</translation>
    </message>
    <message>
        <source>Album gain not written: a file of this album could not be measured</source>
        <translation>Ganho do álbum não gravado: não foi possível medir um arquivo deste álbum</translation>
    </message>
    <message>
        <source>Album gain could not be written into the output</source>
        <translation>Não foi possível gravar o ganho do álbum na saída</translation>
    </message>
    <message>
        <source>ReplayGain not written: %1 files cannot hold it</source>
        <translation>ReplayGain não gravado: arquivos %1 não podem contê-lo</translation>
    </message>
    <message>
        <source>Could not write the tags into the converted file: %1</source>
        <translation>Não foi possível gravar as tags no arquivo convertido: %1</translation>
    </message>
</context>
</TS>
