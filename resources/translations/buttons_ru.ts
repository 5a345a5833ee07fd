<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The standard buttons of the Russian interface where Qt's own Russian catalogue keeps a
     Latin text: loaded over that catalogue. -->
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
</TS>
