<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Orvantis icon</source>
        <translation>Orvantis-Symbol</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Ver. %1 (c) the Orvantis authors</source>
        <translation>Ver. %1 (c) die Orvantis-Autoren</translation>
    </message>
</context>
<context>
    <name>CDialogTemplate</name>
    <message>
        <source>&amp;Runnng Parameter</source>
        <translation>&amp;Laufparameter</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>&amp;Lower Limit</source>
        <translation>&amp;Untere Grenze</translation>
    </message>
    <message>
        <source>&amp;Upper Limit</source>
        <translation>O&amp;bere Grenze</translation>
    </message>
    <message>
        <source>&amp;Abscissa</source>
        <translation>&amp;Abszisse</translation>
    </message>
    <message>
        <source>Run. &amp;Param.</source>
        <translation>Lauf&amp;param.</translation>
    </message>
    <message>
        <source>&amp;Ordinate</source>
        <translation>&amp;Ordinate</translation>
    </message>
    <message>
        <source>Run. Para&amp;m.</source>
        <translation>Laufpara&amp;m.</translation>
    </message>
    <message>
        <source>&amp;Polar coordinates</source>
        <translation>Polar&amp;koordinaten</translation>
    </message>
    <message>
        <source>About Orvantis</source>
        <translation>Über Orvantis</translation>
    </message>
    <message>
        <source>Plotter Settings</source>
        <translation>Plotter-Einstellungen</translation>
    </message>
</context>
<context>
    <name>CEngineError</name>
    <message>
        <source>No error</source>
        <translation>Kein Fehler</translation>
    </message>
    <message>
        <source>Invalid operand</source>
        <translation>Ungültiger Operand</translation>
    </message>
    <message>
        <source>Invalid assign</source>
        <translation>Ungültige Zuweisung</translation>
    </message>
    <message>
        <source>Invalid operation</source>
        <translation>Ungültige Operation</translation>
    </message>
    <message>
        <source>&apos;?&apos; without &apos;:&apos;</source>
        <translation>&apos;?&apos; ohne &apos;:&apos;</translation>
    </message>
    <message>
        <source>&apos;:&apos; without &apos;?&apos;</source>
        <translation>&apos;:&apos; ohne &apos;?&apos;</translation>
    </message>
    <message>
        <source>Divide by zero</source>
        <translation>Division durch null</translation>
    </message>
    <message>
        <source>Bad function argument</source>
        <translation>Ungültiges Funktionsargument</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
    <message>
        <source>General calculation error</source>
        <translation>Allgemeiner Rechenfehler</translation>
    </message>
    <message>
        <source>Invalid variable name</source>
        <translation>Ungültiger Variablenname</translation>
    </message>
    <message>
        <source>Unknown function</source>
        <translation>Unbekannte Funktion</translation>
    </message>
    <message>
        <source>Unexpected: operation (missing left operand)</source>
        <translation>Unerwartet: Operation (linker Operand fehlt)</translation>
    </message>
    <message>
        <source>Unexpected: (</source>
        <translation>Unerwartet: (</translation>
    </message>
    <message>
        <source>Unexpected: )</source>
        <translation>Unerwartet: )</translation>
    </message>
    <message>
        <source>Expected: )</source>
        <translation>Erwartet: )</translation>
    </message>
    <message>
        <source>Unrecognized character</source>
        <translation>Unbekanntes Zeichen</translation>
    </message>
    <message>
        <source>Bad function name</source>
        <translation>Ungültiger Funktionsname</translation>
    </message>
    <message>
        <source>Missing right operand</source>
        <translation>Rechter Operand fehlt</translation>
    </message>
    <message>
        <source>The number is too big</source>
        <translation>Die Zahl ist zu groß</translation>
    </message>
    <message>
        <source>Cannot parse this</source>
        <translation>Nicht zu verstehen</translation>
    </message>
    <message>
        <source>Missing operation</source>
        <translation>Operation fehlt</translation>
    </message>
    <message>
        <source>Unrepresentable number</source>
        <translation>Nicht darstellbare Zahl</translation>
    </message>
    <message>
        <source>Unexpected: right operand</source>
        <translation>Unerwartet: rechter Operand</translation>
    </message>
</context>
<context>
    <name>CHelpViewer</name>
    <message>
        <source>Orvantis Help</source>
        <translation>Orvantis-Hilfe</translation>
    </message>
</context>
<context>
    <name>COrvantisDlg</name>
    <message>
        <source>Formula</source>
        <translation>Formel</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Context help</source>
        <translation>Kontexthilfe</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Evaluate</source>
        <translation>Auswerten</translation>
    </message>
    <message>
        <source>Insert function</source>
        <translation>Funktion einfügen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Edit commands</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Number base</source>
        <translation>Zahlenbasis</translation>
    </message>
    <message>
        <source>Program area</source>
        <translation>Programmbereich</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>List variables</source>
        <translation>Variablen auflisten</translation>
    </message>
    <message>
        <source>Text too long (max. %1)</source>
        <translation>Text zu lang (max. %1)</translation>
    </message>
</context>
<context>
    <name>CPageSetupDlg</name>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Hochformat</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Querformat</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Seite einrichten</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Margins (millimetres)</source>
        <translation>Ränder (Millimeter)</translation>
    </message>
    <message>
        <source>Le&amp;ft:</source>
        <translation>&amp;Links:</translation>
    </message>
    <message>
        <source>T&amp;op:</source>
        <translation>&amp;Oben:</translation>
    </message>
    <message>
        <source>R&amp;ight:</source>
        <translation>&amp;Rechts:</translation>
    </message>
    <message>
        <source>&amp;Bottom:</source>
        <translation>&amp;Unten:</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Paper &amp;size:</source>
        <translation>Papier&amp;format:</translation>
    </message>
</context>
<context>
    <name>CPlotExplorer</name>
    <message>
        <source>Orvantis plot</source>
        <translation>Orvantis-Diagramm</translation>
    </message>
    <message>
        <source>Cannot export the plot to &quot;%1&quot;.</source>
        <translation>Das Diagramm kann nicht nach &quot;%1&quot; exportiert werden.</translation>
    </message>
</context>
<context>
    <name>CPlotFile</name>
    <message>
        <source>The file is damaged.</source>
        <translation>Die Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>The file ends too early: it is cut off, or not a plot file.</source>
        <translation>Die Datei endet zu früh: Sie ist abgeschnitten oder keine Diagrammdatei.</translation>
    </message>
    <message>
        <source>The file is not a plot file: it holds something other than curves.</source>
        <translation>Die Datei ist keine Diagrammdatei: Sie enthält etwas anderes als Kurven.</translation>
    </message>
    <message>
        <source>The file holds curves of another version of the program.</source>
        <translation>Die Datei enthält Kurven einer anderen Version des Programms.</translation>
    </message>
    <message>
        <source>The file is damaged: it refers to data it does not hold.</source>
        <translation>Die Datei ist beschädigt: Sie verweist auf Daten, die sie nicht enthält.</translation>
    </message>
    <message>
        <source>Curve %1 is damaged: its limits are not two ordered numbers.</source>
        <translation>Kurve %1 ist beschädigt: Ihre Grenzen sind nicht zwei geordnete Zahlen.</translation>
    </message>
    <message>
        <source>Curve %1 is damaged: its colour is not a colour.</source>
        <translation>Kurve %1 ist beschädigt: Ihre Farbe ist keine Farbe.</translation>
    </message>
    <message>
        <source>Curve %1 is damaged: its pen width is out of range.</source>
        <translation>Kurve %1 ist beschädigt: Ihre Strichstärke liegt außerhalb des Bereichs.</translation>
    </message>
    <message>
        <source>Curve %1 is damaged: its pen style is unknown.</source>
        <translation>Kurve %1 ist beschädigt: Ihre Strichart ist unbekannt.</translation>
    </message>
    <message>
        <source>Curve %1 is damaged: its running parameter is bound to no axis.</source>
        <translation>Kurve %1 ist beschädigt: Ihr Laufparameter ist an keine Achse gebunden.</translation>
    </message>
    <message>
        <source>The file has data after its last curve that is not a plot&apos;s range.</source>
        <translation>Die Datei enthält nach ihrer letzten Kurve Daten, die kein Diagrammbereich sind.</translation>
    </message>
    <message>
        <source>The range the plot was saved with is not a range.</source>
        <translation>Der Bereich, mit dem das Diagramm gespeichert wurde, ist kein Bereich.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>The file is too large to be a plot file.</source>
        <translation>Die Datei ist zu groß für eine Diagrammdatei.</translation>
    </message>
    <message>
        <source>The file holds no curve.</source>
        <translation>Die Datei enthält keine Kurve.</translation>
    </message>
    <message>
        <source>The file is not a plot file: it would hold %1 curves, and a plot shows at most %2.</source>
        <translation>Die Datei ist keine Diagrammdatei: Sie enthielte %1 Kurven, und ein Diagramm zeigt höchstens %2.</translation>
    </message>
    <message>
        <source>Curve %1 is damaged: it is missing.</source>
        <translation>Kurve %1 ist beschädigt: Sie fehlt.</translation>
    </message>
    <message>
        <source>There is not enough memory to open the file.</source>
        <translation>Es ist nicht genug Speicher frei, um die Datei zu öffnen.</translation>
    </message>
    <message>
        <source>Cannot open the plot &quot;%1&quot;.
%2</source>
        <translation>Das Diagramm &quot;%1&quot; kann nicht geöffnet werden.
%2</translation>
    </message>
    <message>
        <source>Cannot save the plot as &quot;%1&quot;.
%2</source>
        <translation>Das Diagramm kann nicht als &quot;%1&quot; gespeichert werden.
%2</translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation>Die Datei kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>Orvantis plots (*.%1)</source>
        <translation>Orvantis-Diagramme (*.%1)</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>Es ist keine Datei.</translation>
    </message>
</context>
<context>
    <name>CPlotSettingsDlg</name>
    <message>
        <source>%1 name</source>
        <translation>Name für %1</translation>
    </message>
    <message>
        <source>%1 is the running parameter</source>
        <translation>%1 ist der Laufparameter</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Running parameter name</source>
        <translation>Name des Laufparameters</translation>
    </message>
</context>
<context>
    <name>CPlotSurface</name>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Print preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Printed page</source>
        <translation>Gedruckte Seite</translation>
    </message>
    <message>
        <source>Preparing the preview</source>
        <translation>Die Vorschau wird vorbereitet</translation>
    </message>
    <message>
        <source>Printing the plot</source>
        <translation>Der Plot wird gedruckt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Drucken</translation>
    </message>
</context>
<context>
    <name>CPlotSurfaceInput</name>
    <message>
        <source>Plot</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>&amp;Fit All</source>
        <translation>&amp;Alles einpassen</translation>
    </message>
    <message>
        <source>&amp;Copy Image</source>
        <translation>Bild &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exportieren…</translation>
    </message>
    <message>
        <source>&amp;Save Plot…</source>
        <translation>Diagramm &amp;speichern…</translation>
    </message>
    <message>
        <source>&amp;Open Plot…</source>
        <translation>Diagramm ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Open Plot</source>
        <translation>Diagramm öffnen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save Plot</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <source>Export Plot</source>
        <translation>Diagramm exportieren</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG-Zeichnung (*.svg)</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
</context>
<context>
    <name>CStringTable</name>
    <message>
        <source>&amp;About Orvantis</source>
        <translation>Ü&amp;ber Orvantis</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Copy Res</source>
        <translation>Erg. kopieren</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source> Plotter</source>
        <translation> Plotter</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>Close Plot</source>
        <translation>Plot schließen</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Druckeinrichtung</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Print Plot</source>
        <translation>Plot drucken</translation>
    </message>
    <message>
        <source>variables set:</source>
        <translation>gesetzte Variablen:</translation>
    </message>
    <message>
        <source>&amp;Abscissa</source>
        <translation>&amp;Abszisse</translation>
    </message>
    <message>
        <source>&amp;Ordinate</source>
        <translation>&amp;Ordinate</translation>
    </message>
    <message>
        <source>&amp;Angle</source>
        <translation>&amp;Winkel</translation>
    </message>
    <message>
        <source>&amp;Distance</source>
        <translation>&amp;Abstand</translation>
    </message>
    <message>
        <source>The plot could not be printed on %1.</source>
        <translation>Der Plot konnte nicht auf %1 gedruckt werden.</translation>
    </message>
    <message>
        <source>Please enter a number between %1 and %2.</source>
        <translation>Bitte eine Zahl zwischen %1 und %2 eingeben.</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Bitte nicht mehr als %1 Zeichen eingeben.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Window menu</source>
        <translation>Fenstermenü</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Verschieben</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
</TS>
