<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Voxtrel</name>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Новый объект</source>
        <translation>New object</translation>
    </message>
    <message>
        <source>Открыть...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Сохранить...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Восстановить несохранённое</source>
        <translation>Recover unsaved</translation>
    </message>
    <message>
        <source>Последние файлы</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Объект</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Вершины</source>
        <translation>Vertices</translation>
    </message>
    <message>
        <source>Добавить вершину...</source>
        <translation>Add vertex...</translation>
    </message>
    <message>
        <source>Добавить вершину, относительным удалением</source>
        <translation>Add vertex at an offset</translation>
    </message>
    <message>
        <source>Переопределить вершину</source>
        <translation>Redefine vertex</translation>
    </message>
    <message>
        <source>Удалить вершину...</source>
        <translation>Delete vertex...</translation>
    </message>
    <message>
        <source>Грани</source>
        <translation>Faces</translation>
    </message>
    <message>
        <source>Добавить грань...</source>
        <translation>Add face...</translation>
    </message>
    <message>
        <source>Переопределить грань</source>
        <translation>Redefine face</translation>
    </message>
    <message>
        <source>Удалить грань...</source>
        <translation>Delete face...</translation>
    </message>
    <message>
        <source>Свойства</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Отменить</source>
        <comment>menus/AMenu.tsv</comment>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Вернуть</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Просмотр</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Общий вид с возможностью 3D вращения</source>
        <translation>Overall view with 3D rotation</translation>
    </message>
    <message>
        <source>Перерисовать</source>
        <translation>Redraw</translation>
    </message>
    <message>
        <source>Вписать в окно</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>Масштаб 1:1</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>Невидимые линии</source>
        <translation>Hidden lines</translation>
    </message>
    <message>
        <source>Показывать</source>
        <translation>Shown</translation>
    </message>
    <message>
        <source>Штрихом</source>
        <translation>Dashed</translation>
    </message>
    <message>
        <source>Убрать</source>
        <translation>Removed</translation>
    </message>
    <message>
        <source>Только острые рёбра</source>
        <translation>Sharp edges only</translation>
    </message>
    <message>
        <source>Инструменты</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Дерево вершин</source>
        <translation>Vertex tree</translation>
    </message>
    <message>
        <source>Скрыть дерево вершин</source>
        <translation>Hide vertex tree</translation>
    </message>
    <message>
        <source>Дерево граней</source>
        <translation>Face tree</translation>
    </message>
    <message>
        <source>Скрыть дерево граней</source>
        <translation>Hide face tree</translation>
    </message>
    <message>
        <source>Менюшка</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Скрыть менюшку</source>
        <translation>Hide palette</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>ДВ</source>
        <translation>AV</translation>
    </message>
    <message>
        <source>ДВОУ</source>
        <translation>AVO</translation>
    </message>
    <message>
        <source>ПВ</source>
        <translation>RV</translation>
    </message>
    <message>
        <source>УВ</source>
        <translation>DV</translation>
    </message>
    <message>
        <source>ДГ</source>
        <translation>AF</translation>
    </message>
    <message>
        <source>ПГ</source>
        <translation>RF</translation>
    </message>
    <message>
        <source>УГ</source>
        <translation>DF</translation>
    </message>
    <message>
        <source>О3D</source>
        <translation>O3D</translation>
    </message>
    <message>
        <source>ДерВ</source>
        <translation>VTree</translation>
    </message>
    <message>
        <source>ДерГ</source>
        <translation>FTree</translation>
    </message>
    <message>
        <source>О программе Voxtrel 1.0</source>
        <translation>About Voxtrel 1.0</translation>
    </message>
    <message>
        <source>Программа написана для упрощения и ускорения построения изометрического вида деталей и геометрических фигур</source>
        <translation>The program was written to make drawing the isometric view of parts and geometric figures simpler and faster</translation>
    </message>
    <message>
        <source>Добавление новой грани объекта</source>
        <translation>Adding a new face</translation>
    </message>
    <message>
        <source>Введите номера 4-х точек, из которых будет состоять грань</source>
        <translation>Enter the numbers of the 4 points that make up the face</translation>
    </message>
    <message>
        <source>Точки</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Создание новой вершины</source>
        <translation>Creating a new vertex</translation>
    </message>
    <message>
        <source>X-координата</source>
        <translation>X coordinate</translation>
    </message>
    <message>
        <source>Y-координата</source>
        <translation>Y coordinate</translation>
    </message>
    <message>
        <source>Z-координата</source>
        <translation>Z coordinate</translation>
    </message>
    <message>
        <source>Удаление грани</source>
        <translation>Deleting a face</translation>
    </message>
    <message>
        <source>Введите номер грани для удаления </source>
        <translation>Enter the number of the face to delete</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Удаление вершины</source>
        <translation>Deleting a vertex</translation>
    </message>
    <message>
        <source>Введите номер вершины для удаления</source>
        <translation>Enter the number of the vertex to delete</translation>
    </message>
    <message>
        <source>Свойства объекта</source>
        <translation>Object properties</translation>
    </message>
    <message>
        <source>Характеристики</source>
        <translation>Characteristics</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Количество вершин</source>
        <translation>Number of vertices</translation>
    </message>
    <message>
        <source>Количество граней</source>
        <translation>Number of faces</translation>
    </message>
    <message>
        <source>Переопределение грани</source>
        <translation>Redefining a face</translation>
    </message>
    <message>
        <source>Номер исходной грани</source>
        <translation>Number of the face</translation>
    </message>
    <message>
        <source>Новые номера вершин</source>
        <translation>New vertex numbers</translation>
    </message>
    <message>
        <source>Первая</source>
        <translation>First</translation>
    </message>
    <message>
        <source>Вторая</source>
        <translation>Second</translation>
    </message>
    <message>
        <source>Третья</source>
        <translation>Third</translation>
    </message>
    <message>
        <source>Четвёртая</source>
        <translation>Fourth</translation>
    </message>
    <message>
        <source>Переопределение  вершины</source>
        <translation>Redefining a vertex</translation>
    </message>
    <message>
        <source>Номер исходной вершины</source>
        <translation>Number of the source vertex</translation>
    </message>
    <message>
        <source>Новые координаты вершины</source>
        <translation>New coordinates of the vertex</translation>
    </message>
    <message>
        <source>По оси X</source>
        <translation>Along X</translation>
    </message>
    <message>
        <source>По оси Y</source>
        <translation>Along Y</translation>
    </message>
    <message>
        <source>По оси Z</source>
        <translation>Along Z</translation>
    </message>
    <message>
        <source>Добавление вершины</source>
        <translation>Adding a vertex</translation>
    </message>
    <message>
        <source>Относительное удаление от исходной точки</source>
        <translation>Offset from the source point</translation>
    </message>
    <message>
        <source>Просмотр объекта</source>
        <translation>Object view</translation>
    </message>
    <message>
        <source>X-вращение</source>
        <translation>X rotation</translation>
    </message>
    <message>
        <source>Y-вращение</source>
        <translation>Y rotation</translation>
    </message>
    <message>
        <source>Z-вращение</source>
        <translation>Z rotation</translation>
    </message>
    <message>
        <source>Номер грани</source>
        <translation>Face number</translation>
    </message>
    <message>
        <source>Выделить</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Подтверждение создания объекта</source>
        <translation>Confirm new object</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить текущий и создать новый объект?</source>
        <translation>Do you really want to delete the current object and create a new one?</translation>
    </message>
    <message>
        <source>Новый объект успешно создан</source>
        <translation>The new object has been created</translation>
    </message>
    <message>
        <source>Ошибка задания параметров</source>
        <translation>Wrong parameters given</translation>
    </message>
    <message>
        <source>Импорт...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>Экспорт...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Импорт модели</source>
        <translation>Import model</translation>
    </message>
    <message>
        <source>Экспорт модели</source>
        <translation>Export model</translation>
    </message>
    <message>
        <source>Вершин</source>
        <translation>Vertices</translation>
    </message>
    <message>
        <source>Граней</source>
        <translation>Faces</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Центрировать в начале координат</source>
        <translation>Centre on the origin</translation>
    </message>
    <message>
        <source>Размер — по осям X, Y, Z файла в его единицах; после — по осям объекта при масштабе по умолчанию. Координаты хранятся целыми числами. Масштаб по умолчанию заполняет главное окно, 1 сохраняет единицы модели.</source>
        <translation>Size: along the file&apos;s X, Y and Z, in its units; after: along the object&apos;s axes at the default scale. Coordinates are kept as whole numbers. The default scale fills the main window; 1 keeps the model&apos;s units.</translation>
    </message>
    <message>
        <source>Вверх направлена ось Y, а не Z</source>
        <translation>The Y axis points up, not Z</translation>
    </message>
    <message>
        <source>Размер</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>После</source>
        <translation>After</translation>
    </message>
    <message>
        <source>Масштаб импорта</source>
        <translation>Import scale</translation>
    </message>
    <message>
        <source>Записать собственные координаты объекта</source>
        <translation>Write the object&apos;s own coordinates</translation>
    </message>
    <message>
        <source>Модель записывается в единицах файла, из которого она импортирована: её координаты делятся на масштаб импорта.</source>
        <translation>The model is written in the units of the file it was imported from: its coordinates are divided by the import scale.</translation>
    </message>
    <message>
        <source>Экспортировать</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Все модели</source>
        <translation>All models</translation>
    </message>
    <message>
        <source>Объекты Voxtrel</source>
        <translation>Voxtrel objects</translation>
    </message>
    <message>
        <source>Объект Voxtrel</source>
        <translation>Voxtrel object</translation>
    </message>
    <message>
        <source>Другие форматы</source>
        <translation>Other formats</translation>
    </message>
    <message>
        <source>glTF 2.0, двоичный</source>
        <translation>glTF 2.0, binary</translation>
    </message>
    <message>
        <source>STL, двоичный</source>
        <translation>STL, binary</translation>
    </message>
    <message>
        <source>X3D и VRML</source>
        <translation>X3D and VRML</translation>
    </message>
    <message>
        <source>Импортировать</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Экспортировать</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Модель помещается в объект</source>
        <translation>The model fits in an object</translation>
    </message>
    <message>
        <source>Больше 1300 вершин или граней: модель будет упрощена, чтобы поместиться</source>
        <translation>More than 1300 vertices or faces: the model will be simplified to fit</translation>
    </message>
    <message>
        <source>Открыт только первый из перетащенных файлов; остальные не открыты</source>
        <translation>Only the first of the dropped files was opened; the others were not</translation>
    </message>
    <message>
        <source>Чтение модели...</source>
        <translation>Reading the model...</translation>
    </message>
    <message>
        <source>Упрощение модели...</source>
        <translation>Simplifying the model...</translation>
    </message>
    <message>
        <source>Папка</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Не удаётся импортировать «%1»: %2</source>
        <translation>Cannot import &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Не удаётся экспортировать «%1»: %2</source>
        <translation>Cannot export &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Не удаётся сохранить «%1»: %2</source>
        <translation>Cannot save &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>имя должно оканчиваться одним из расширений: %1</source>
        <translation>the name must end in one of %1</translation>
    </message>
    <message>
        <source>пропущено граней: %1 — они ссылаются на несуществующую вершину</source>
        <translation>%1 faces left out: they name a vertex that does not exist</translation>
    </message>
    <message>
        <source>пропущено граней: %1 — у них меньше трёх различных вершин</source>
        <translation>%1 faces left out: they have fewer than three distinct corners</translation>
    </message>
    <message>
        <source>пропущено граней: %1 — их вершины лежат на одной прямой</source>
        <translation>%1 faces left out: their corners lie on one line or at one point</translation>
    </message>
    <message>
        <source>«%1»: %2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>«%1»: упрощена с %2 вершин и %3 граней до %4 вершин и %5 граней, отклонение не более %6% её размера</source>
        <translation>&quot;%1&quot;: simplified from %2 vertices and %3 faces to %4 vertices and %5 faces, deviating at most %6% of its size</translation>
    </message>
</context>
</TS>
