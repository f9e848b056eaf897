// ページの日本語の文言。キーと {name} の値は messages-en.mjs と同じです
// （i18n.mjs を参照）。用語と書き方は doc/glossary.md に従います。
export const MESSAGES_JA = Object.freeze({
  // page.html
  'page.title': 'n64zirelcnv {version} – Zirel のメッセージのテキスト',
  'page.intro':
    'Zirel のROMイメージから、メッセージのテキストを取り出します。イメージと文字テーブルを' +
    '選ぶか、このページにドロップしてください。ファイルがこのページの外に出ることはなく、' +
    'ネットワークにも接続しません。',
  'lang.label': '言語',
  'inputs.label': '入力ファイル',
  choose: '選ぶ…',
  cancel: 'キャンセル',
  'rom.title': 'ROMイメージ',
  'rom.chooseOffscreen': '（ROMイメージ）',
  'rom.hint': '.z64 のイメージです。.v64 と .n64 のイメージは変換できます。',
  'rom.convert': '.z64 のバイト順に変換して取り出す',
  'rom.saveZ64': '変換した .z64 イメージを保存',
  'table.title': '文字テーブル',
  'table.chooseOffscreen': '（文字テーブル）',
  'table.forget': 'テーブルを忘れる',
  'table.startEmpty': '空のテーブルから始める',
  'table.startEmptyTitle': 'テキストを読みながら、イメージだけを手がかりにテーブルを作ります',
  'table.edit': 'このテーブルを編集',
  'table.editTitle': '使っているテーブルを、テキストを読みながら編集します',
  'table.problemsLabel': 'テキストテーブルの問題',
  'table.hintBefore':
    'テーブルは、ゲームの文字のコードに当たるテキストを決めるもので、イメージの中には' +
    'ありません。zirel.tbl か、',
  'table.hintAfter':
    'の行を並べたテキストテーブルを使うか、「空のテーブルから始める」で作ってください。',
  'result.label': 'テキスト',
  'save.sjis': 'テキストを保存（Shift_JIS）',
  'save.utf8': 'UTF-8 で保存',
  'copy.all': 'すべてコピー',
  'find.label': '検索',
  'find.placeholder': '探すテキスト',
  'find.previous': '前の一致',
  'find.next': '次の一致',
  'find.cell': 'セル {code} を選ぶ',
  'view.mark': 'コード {code}、空のセル',
  'tabs.label': 'テーブル編集とテキスト',
  'tabs.table': 'テーブル',
  'tabs.text': 'テキスト',
  'wb.title': 'テーブル編集',
  'wb.undo': '元に戻す',
  'wb.redo': 'やり直す',
  'wb.saveText': 'テキストテーブルを保存',
  'wb.saveBin': 'zirel.tbl を保存',
  'wb.saveTsv': 'オフセット付きの行を保存',
  'wb.propose': '提案',
  'wb.proposeTitle': 'イメージのテキストだけから、空のセルのテキストを提案します',
  'wb.proposing': '提案中',
  'wb.acceptAll': 'すべて採用',
  'wb.rejectAll': 'すべて却下',
  'wb.hintBefore':
    '矢印キーで移動、Enter でセルを編集（全角1文字、半角1〜2文字、またはバイトを表す',
  'wb.hintAfter':
    '）、Delete で空にし、Escape で編集をやめます。セルの濃さは、イメージがそのコードを' +
    '使う頻度を表します。',
  'wb.accept': '採用',
  'wb.reject': '却下',
  'wb.gridLabel': '文字テーブル（コード00〜FF）',
  'wb.listUses': '用例を一覧',
  'wb.usesLabel': '選んだセルの用例',
  'search.title': '分かっている語で相対サーチ',
  'search.word': '語',
  'search.order': '並び',
  'search.gojuon': '五十音順（あいうえお…）',
  'search.unicode': 'Unicode順（小書きのかなや濁音・半濁音のかなも）',
  'search.alphabet': '独自の並び',
  'search.pattern': 'パターン（同じ文字は同じコード）',
  'search.alphabetLabel': '並び',
  'search.button': 'サーチ',
  'search.stop': '中止',
  'search.replaceToo': 'それも置き換える',
  'search.keepThem': 'そのままにして残りを埋める',
  'search.hitsLabel': 'ヒット',
  'text.label': '取り出したテキスト',
  'ask.forget': '忘れる',
  'ask.keep': '残す',

  // 大きさとバイト順
  'size.bytes': '{n}バイト',
  'size.kib': '{n} KiB',
  'size.mib': '{n} MiB',
  'order.z64': 'ビッグエンディアン（.z64）',
  'order.v64': 'バイトスワップ（.v64）',
  'order.n64': 'リトルエンディアン（.n64）',

  // 実行の結果
  'run.completed':
    '完了しました。メッセージのテキストをすべて取り出しました。下で保存またはコピーできます。',
  'run.usage':
    'イメージなしで実行されたため、ツールは使い方を表示しただけです。ROMイメージを選んでください。',
  'run.imageNotOpened': 'ROMイメージを読めませんでした。もう一度選んでください。',
  'run.tableNotOpened': '文字テーブルがありません。zirel.tbl かテキストテーブルを選んでください。',
  'run.refusedFormat':
    'このファイルはビッグエンディアン（.z64）のバイト順の N64 のROMイメージではないため、' +
    'ツールは受け付けませんでした。Zirel のROMイメージを選んでください。',
  'run.refusedTitle':
    'これは Zirel のROMイメージではありません。ヘッダーのタイトルが別のゲームを' +
    '示しています。Zirel のROMイメージを選んでください。',
  'run.refusedVersion':
    'これは Zirel の後の版で、ツールは読みません。対応しているのは初版だけです。' +
    '初版のイメージを選んでください。',
  'run.truncated':
    'イメージが途中で切れていて、メッセージのテキストの途中で終わっています。終わる' +
    'ところまでのテキストを下に表示しています。残りは完全なイメージから取り出せます。',
  'run.outputFailed':
    'ページがテキストを受け取れませんでした。ページを再読み込みして、もう一度試してください。',
  'run.unknown': 'このページの知らない形で実行が止まりました（{outcome}）。',
  'run.exitStatus': '終了ステータスは {status} です（このイメージでコマンドライン版が返す値）。',
  'run.toolSaid': 'ツールのメッセージ：',

  // ページの状態
  'status.chooseBoth': 'ROMイメージと文字テーブルを選んでください。',
  'status.chooseImage': 'ROMイメージを選んでください。',
  'status.chooseImageBuilding':
    'ROMイメージを選んでください。そのテキストが下に表示され、セルを埋める' + 'たびに変わります。',
  'status.chooseTable': '文字テーブル（zirel.tbl かテキストテーブル）を選んでください。',
  'status.extracting': '取り出しています…',
  'status.runFailed':
    'ページがツールを実行できませんでした：{error} ページを再読み込みして、' +
    'もう一度試してください。',
  'status.otherOrder':
    'このイメージは{order}のバイト順で、ツールはそのままでは読みません。' +
    'ROMイメージの下のボタンで .z64 のバイト順に変換するか、別のイメージを選んでください。',
  'status.asItIs': 'このままでは、ツールはイメージを受け付けません：',
  'status.partialBuilding':
    '取り出しましたが、{n}文字のうち、このテーブルでテキストがあるのは' +
    '{share}だけです。保存するテキストには残りが欠けます（表示ではコードの印で示しています）。',
  'status.partialFile':
    '取り出しましたが、{n}文字のうち、このテーブルでテキストがあるのは' +
    '{share}だけです。保存するテキストには残りが欠けます（「このテーブルを編集」で埋められます）。',
  'status.sizeOfText': 'テキスト{size}、',
  'status.linesTimed': '{size}{n}行、{seconds}秒。{detail}',
  'status.linesUntimed': '{size}{n}行。{detail}',
  'status.fileNotRead': 'ファイル {name} を読めませんでした。もう一度選んでください。',
  'status.imageIsTable':
    '{name} はROMイメージではなく、文字テーブルのようです。文字テーブルとして' +
    '選び、ここではROMイメージを選んでください。',
  'status.imageIsTableSmall':
    'N64 のイメージではなく（先頭のバイトで分かります）、テーブルファイルより' +
    '大きくありません。',
  'status.imageIsTableText':
    'N64 のイメージではなく（先頭のバイトで分かります）、0のバイトのないテキストです。',
  'status.imageInUse': '使っているイメージは {name} のままです。',
  'status.noImage': 'イメージはまだ使っていません。',
  'status.tableInUse': '使っているテーブルは {name} のままです。',
  'status.noTable': 'テーブルはまだ使っていません。',
  'status.tooLargeToConvert':
    '{name} は{size}あり、どの N64 のイメージ（最大64 MiB）よりも大きいため、' +
    '変換しません。Zirel のROMイメージを選んでください。',
  'status.converting': 'イメージをビッグエンディアン（.z64）のバイト順に変換しています…',
  'status.imageNotRead': 'イメージを読めませんでした：{error} もう一度選んでください。',
  'image.info': '{name}、{size}。{source}。',
  'image.infoOrder': '{name}、{size}、{order}。{source}。',
  'source.chosen': '選んだファイル',
  'source.dropped': 'ページにドロップしたファイル',
  'source.remembered': '前回覚えておいたテーブル',
  'source.built': 'このページで作成中',
  'source.anotherTab': 'このページの別のタブから',
  'byteOrder.offer':
    'この{order}のイメージは、ページがメモリーの中でビッグエンディアン（.z64）の' +
    'バイト順に変換し、変換したイメージからテキストを取り出せます。',
  'byteOrder.done':
    '{order}からビッグエンディアン（.z64）のバイト順にメモリーの中で変換しました。' +
    'テキストは変換したイメージのものです。コマンドライン版で使うには、変換したイメージを保存してください。',
  'copy.done': '{n}行をコピーしました。',
  'copy.refused': 'ブラウザーがコピーを許可しませんでした。「UTF-8 で保存」を使ってください。',

  // 文字テーブルの欄
  'table.info': '{name}、{about}。{source}。',
  'table.builtName': 'このページのテーブル',
  'table.infoNotKept': '{name}、{about}。{source}。覚えておけません：{error}。',
  'table.notKept':
    'このテーブルは覚えておけません：{error}。ページを閉じるか再読み込みする前に' +
    '保存してください（「テキストテーブルを保存」か「zirel.tbl を保存」）。保存しないとセルが失われます。',
  'table.problemError': '{name}:{line} エラー：{message}',
  'table.problemWarning': '{name}:{line} 警告：{message}',
  'table.moreProblems': 'ほか{n}件。',
  'table.notLooked': 'ページが {name} を調べられませんでした：{error}',
  'table.isImage':
    '{name} は文字テーブルではなく N64 のROMイメージ（{order}）です。ROMイメージとして選んでください。',
  'table.isBinary':
    '{name} は{size}のバイナリファイルで、文字テーブルではありません。テーブルファイル' +
    '（zirel.tbl）は512バイト、テキストテーブルはテキストです。',
  'table.tooLarge':
    '{name} は{size}のテキストで、テキストテーブル（数KiB）よりずっと大きいファイルです。' +
    '文字テーブルを選んでください。',
  'table.notParsed': 'ページがテキストテーブルを読めませんでした：{error}',
  'table.hasErrors':
    'テキストテーブル {name} にはエラーがあるため、使いません。直してから、もう一度選んでください。',
  'table.utf16':
    'テキストテーブル {name} にはエラーがあるため、使いません：{said}（または Shift_JIS）、' +
    'もう一度選んでください。',
  'table.errorListed': 'エラーは、行番号とともにテーブルの下に示しています。',
  'table.errorsListed': '{n}件のエラーを、行番号とともにテーブルの下に示しています。',
  'table.errorsCounted':
    'zireltbl の数え方で{n}件のエラーがあります。テーブルの下に示したものが、' +
    '行番号とともに、場所と種類を示しています。',
  'table.forgetAsk':
    '作成中のテーブルを忘れますか？ {cells}があり、今の状態を保存したファイルは' +
    'ありません。忘れると失われます。残すには、先に保存してください。',
  'table.forgetAskUndo':
    '作成中のテーブルを忘れますか？ {cells}と元に戻せる操作があり、今の状態を' +
    '保存したファイルはありません。忘れると失われます。残すには、先に保存してください。',
  'keep.blocked':
    'このブラウザーはこのページのデータを保存しません（ストレージがブロックされています）',
  'keep.full': 'このページ用のブラウザーのストレージがいっぱいです',

  // テーブル編集のセル
  'cell.problem': 'セル {code}：{message}',

  // 使っているテーブルの説明
  'about.built': '256セルのうち{n}セルを入力済み',
  'about.textTable': 'テキストテーブル、{size}',
  'about.tableFile': 'テーブルファイル、{size}',
  'about.tableFileNote': 'テーブルファイル、{size}（{note}）',
  'note.larger': 'テーブルファイル（512バイト）より大きいため、ツールは先頭の512バイトを読みます',
  'note.smaller':
    'テーブルファイル（512バイト）より小さいため、コード{code}以降にはテキストがありません',

  // テーブル編集の表
  'grid.row': '行',
  'grid.code': 'コード {code}、',
  'grid.codeNever': 'コード {code}、文字にはならないコード',
  'grid.noText': 'テキストなし',
  'grid.uses': '、出現数：',
  'grid.proposed': 'テキストなし、提案：',
  'grid.confidence': '、信頼度 ',
  'grid.editorLabel': 'セル {code} のテキスト',
  'cell.neverGlyph':
    'コード {code} は文字になりません（制御コードの始まりか改行です）。そのため、' +
    'このセルが引かれることはありません。',
  'wb.coverage': 'カバー率：{n}文字のうち{share}',
  'wb.coverageNone': 'カバー率：このイメージには文字がありません',

  // セルの用例と選んだ行
  'uses.noImage': '先にROMイメージを選んでください。用例はそのテキストの中にあります。',
  'uses.refusedImage': 'ツールがこのイメージを受け付けないため、用例を探すテキストがありません。',
  'uses.never': 'このイメージはコード {code} を使っていません。',
  'uses.count': 'コード {code} は{n}回使われています。',
  'uses.countListed': 'コード {code} は{n}回使われています。最初の{listed}件を示します。',
  'uses.line': '{n}行目',
  'uses.showLine': '{n}行目を表示（{offset} の用例）',
  'line.toolsOwn':
    '{n}行目はツール自身が書く行（バナー、記号の凡例、注記）で、メッセージのものではありません。',
  'line.at': '{n}行目、オフセット {offset}：',
  'line.break': '改行',
  'line.control': '制御コード',

  // 分かっている語での相対サーチ
  'search.noImage': '先にROMイメージを選んでください。相対サーチはそのテキストの中を探します。',
  'search.refusedImage':
    'ツールがこのイメージを受け付けない（{refusal}）ため、探すテキストがありません。',
  'search.hitGone': 'このヒットはもう見つかりません。',
  'search.typeWord': '画面で見た名前など、テキストにあると分かっている語を入力してください。',
  'search.searching': 'サーチ中…',
  'search.stopped': 'サーチを中止しました。ヒットは示していません。',
  'search.noHit': 'この並びでは {word} はヒットなしです。別の並びか、別の語を試してください。',
  'search.hits': '{n}件ヒットしました。',
  'search.hitsListed': '{n}件ヒットしました。最初の{listed}件を示します。',
  'search.tableChanged':
    '確認の途中でテーブルが変わったため、何も埋めていません。今のセルを見るには、' +
    'もう一度埋めてください。',
  'search.cellHolds': 'このセルには今、別のテキストがあります',
  'search.now': '今：{text}',
  'search.fillWord': '語を埋める',
  'search.fillWordLabel': '{offset} の語 {word} を埋める',
  'search.fillRow': 'かなの行を埋める',
  'search.fillRowLabel': '{offset} の {word} のかなの行を埋める',
  'fill.word': '{offset} の語 {word}',
  'fill.row': '{offset} の {word} のかなの行',
  'fill.restOf': '{what}（別のテキストのあるセルはそのまま）',
  'fill.done': '{n}セルを埋めました：{what}。',
  'fill.conflicts': '{n}セルに別のテキストがあります。{what}を埋めると、次のように変わります：',
  'fill.replaced': '{n}セルを埋めました：{what}。そのうち{replaced}セルを置き換えました。',
  'fill.keptOne': '{n}セルを埋めました。別のテキストのある1セルはそのままです。',
  'fill.kept': '{n}セルを埋めました。別のテキストのある{kept}セルはそのままです。',
  'fill.nothing': '何も埋めていません。',

  // テキストの表示と検索
  'view.position': '{n}行目／全{total}行',
  'find.none': '一致なし',
  'find.count': '{n}件一致',
  'find.countAt': '{n}件中{at}件目',

  // 提案
  'propose.progress': 'テーブルを提案しています…{share}完了。',
  'propose.noImage': '先にROMイメージを選んでください。提案はそのテキストを読みます。',
  'propose.refusedImage':
    'ツールがこのイメージを受け付けない（{refusal}）ため、提案のもとになるテキストがありません。',
  'propose.failed':
    '提案できませんでした：{error} ページを再読み込みして、もう一度試してください。',
  'propose.tooLittle':
    'このイメージの文字は{n}個で、セルを提案するにはテキストが少なすぎます' +
    '（提案には{least}個ほど必要です）。分かっている語のセルは、下の相対サーチで探してください。',
  'propose.none': 'このテーブルの空のセルに提案できるものはありません。',
  'propose.done':
    '{n}セルを提案しました（文字の{share}%）。表では破線の枠に信頼度とともに、' +
    'テキストの中にも示しています。採用するまでテーブルには入りません。「すべて採用」を使うか、' +
    'セルを選んで採用または却下してください。',
  'propose.cancelled': '提案をキャンセルしました。テーブルは元のままです。',
  'propose.what': '提案（{n}セル）',
  'propose.whatCell': '提案どおりのセル {code}',
  'propose.accepted': '提案された{n}セルをテーブルに採用しました（「元に戻す」で取り消せます）。',
  'propose.rejected': '提案された{n}セルを却下しました。',
  'propose.cellBefore': 'セル {code} は空です。提案：',
  'propose.cellAfter': '、信頼度 {confidence}。',
  'propose.acceptCell': 'セル {code} の提案を採用',
  'propose.rejectCell': 'セル {code} の提案を却下',

  // このページの別のタブ
  'tab.forgot':
    'このページの別のタブが、覚えておいたテーブルを忘れました。ここのテーブルはもう' +
    '覚えておかれていません。残すには保存してください。',
  'tab.took': 'このページの別のタブで入力された{n}セルを取り込みました：{codes}。',
  'tab.lost':
    'ここで別のテキストがあった{n}セルを、このページの別のタブが後から変えました。' +
    '{codes} は別のタブのテキストになっています（「元に戻す」でこのタブのテキストに戻せます）。',
  'tab.built': 'このページの別のタブで作成中のテーブルが、ここのテーブルにもなりました。',
  'tab.chose': 'このページの別のタブがテーブル {name} を選びました。ここのテーブルにもなります。',
  'tab.undo': '「元に戻す」でこのタブのテーブルに戻せます。',
  // コアが返す種類（core-words.mjs が文言にする）
  'core.words': '{words}',
});
