<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Exceptions</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>OwnFolderNotice</name>
    <message>
        <source>%1 is installed for everyone on this computer. Your settings, high scores and your own collections are kept in your folder:

%2

To add a collection of your own, put a folder of pictures there. It appears in the collection tree as &quot;Name%3&quot;.</source>
        <translation>%1 ist auf diesem Computer für alle Benutzer installiert. Ihre Einstellungen, Bestenlisten und eigenen Sammlungen liegen in Ihrem Ordner:

%2

Für eine eigene Sammlung legen Sie dort einen Ordner mit Bildern ab. Er erscheint im Sammlungsbaum als „Name%3“.</translation>
    </message>
    <message>
        <source>Your own pictures</source>
        <translation>Ihre eigenen Bilder</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>No program to show folders was found. Put your own collections in %1.</source>
        <translation>Es wurde kein Programm zum Anzeigen von Ordnern gefunden. Legen Sie Ihre eigenen Sammlungen in %1 ab.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>The settings file was damaged and has been set aside as %1. The game starts with default settings.</source>
        <translation>Die Einstellungsdatei war beschädigt und wurde als %1 beiseitegelegt. Das Spiel startet mit den Standardeinstellungen.</translation>
    </message>
</context>
<context>
    <name>TColorComboBox</name>
    <message>
        <source>Other...</source>
        <translation>Andere...</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Petrol</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Bluish Green</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Vermilion</source>
        <translation>Zinnoberrot</translation>
    </message>
    <message>
        <source>Reddish Purple</source>
        <translation>Rotviolett</translation>
    </message>
</context>
<context>
    <name>TColorForm</name>
    <message>
        <source>Environment Options</source>
        <translation>Umgebungsoptionen</translation>
    </message>
    <message>
        <source>Button Width</source>
        <translation>Knopfbreite</translation>
    </message>
    <message>
        <source>Color when not
selected</source>
        <translation>Farbe, wenn nicht
ausgewählt</translation>
    </message>
    <message>
        <source>Color when
selected</source>
        <translation>Farbe, wenn
ausgewählt</translation>
    </message>
    <message>
        <source>Marks as well as colours</source>
        <translation>Zeichen zusätzlich zu Farben</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Music  Filename</source>
        <translation>Musikdatei</translation>
    </message>
    <message>
        <source>Midi files (*.mid)|*.mid|All files (*.*)|*.*</source>
        <translation>MIDI-Dateien (*.mid)|*.mid|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Music On</source>
        <translation>Musik an</translation>
    </message>
    <message>
        <source>Sound On</source>
        <translation>Klänge an</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Learning</source>
        <translation>Lernen</translation>
    </message>
    <message>
        <source>Show my &amp;misses after the game</source>
        <translation>&amp;Meine Fehler nach dem Spiel zeigen</translation>
    </message>
    <message>
        <source>&amp;Practise what I miss</source>
        <translation>&amp;Gezielt üben, was ich falsch mache</translation>
    </message>
    <message>
        <source>Pictures you missed come up more often; pictures you know well come up less</source>
        <translation>Bilder, die Sie falsch beantwortet haben, kommen öfter dran; Bilder, die Sie gut kennen, seltener</translation>
    </message>
    <message>
        <source>&amp;Relaxed play: no clock, no high scores</source>
        <translation>&amp;Entspannt spielen: ohne Uhr, ohne Bestenliste</translation>
    </message>
    <message>
        <source>Only .jpg, .bmp and .gif pictures</source>
        <translation>Nur .jpg-, .bmp- und .gif-Bilder</translation>
    </message>
    <message>
        <source>Collections show only files named *.jpg, *.bmp and *.gif in lower case, as in earlier versions; off, every picture this computer can read</source>
        <translation>Sammlungen zeigen nur Dateien namens *.jpg, *.bmp und *.gif in Kleinbuchstaben, wie in früheren Versionen; ausgeschaltet jedes Bild, das dieser Computer lesen kann</translation>
    </message>
</context>
<context>
    <name>TDifficultyForm</name>
    <message>
        <source>Game Speed</source>
        <translation>Spieltempo</translation>
    </message>
    <message>
        <source>Seconds Per Question</source>
        <translation>Sekunden pro Frage</translation>
    </message>
    <message>
        <source>Questions per Level</source>
        <translation>Fragen pro Runde</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFilenameEdit</name>
    <message>
        <source>Browse (Alt+Down)</source>
        <translation>Durchsuchen (Alt+Unten)</translation>
    </message>
</context>
<context>
    <name>TFontDialog</name>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Farbe:</translation>
    </message>
</context>
<context>
    <name>TImagePanel</name>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>hidden picture %1 of %2</source>
        <translation>verdecktes Bild %1 von %2</translation>
    </message>
</context>
<context>
    <name>TJournalService</name>
    <message>
        <source>The learning journal was damaged and has been set aside as %1. A new journal has been started.</source>
        <translation>Das Lerntagebuch war beschädigt und wurde als %1 beiseitegelegt. Ein neues Lerntagebuch wurde angelegt.</translation>
    </message>
    <message>
        <source>The learning journal was damaged and has been set aside. A new journal has been started.</source>
        <translation>Das Lerntagebuch war beschädigt und wurde beiseitegelegt. Ein neues Lerntagebuch wurde angelegt.</translation>
    </message>
    <message>
        <source>The learning journal cannot be kept in %1 (%2). The game plays on without it.</source>
        <translation>Das Lerntagebuch kann nicht in %1 geführt werden (%2). Das Spiel läuft ohne es weiter.</translation>
    </message>
    <message>
        <source>The journal could not be read.</source>
        <translation>Das Lerntagebuch konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The learning journal is in use by another program. Your games wait and are written as soon as it is free.</source>
        <translation>Das Lerntagebuch wird gerade von einem anderen Programm benutzt. Ihre Spiele warten und werden eingetragen, sobald es frei ist.</translation>
    </message>
    <message>
        <source>Something that was not a file of the learning journal lay beside it and has been set aside as %1. The journal is kept.</source>
        <translation>Neben dem Lerntagebuch lag etwas, das nicht zu ihm gehört; es wurde als %1 beiseitegelegt. Das Lerntagebuch bleibt erhalten.</translation>
    </message>
    <message>
        <source>The learning journal %1 was written by a later version of Tandrel. Progress and Export read it, but the games of this run are not added to it.</source>
        <translation>Das Lerntagebuch %1 stammt von einer neueren Version von Tandrel. Fortschritt und Export lesen es, aber die Spiele dieser Sitzung werden nicht eingetragen.</translation>
    </message>
</context>
<context>
    <name>TKelmReg</name>
    <message>
        <source>The settings cannot be read now: another program is using %1. This game runs on default settings, and changes made in it are not kept.</source>
        <translation>Die Einstellungen können gerade nicht gelesen werden: Ein anderes Programm verwendet %1. Dieses Spiel läuft mit den Standardeinstellungen, und Änderungen darin werden nicht gespeichert.</translation>
    </message>
    <message>
        <source>Settings and choices cannot be saved in %1 (%2). You can go on browsing and playing, but what you change is not kept when the game ends.</source>
        <translation>Einstellungen und Auswahl können nicht in %1 gespeichert werden (%2). Sie können weiter stöbern und spielen, aber Ihre Änderungen gehen verloren, wenn das Spiel endet.</translation>
    </message>
</context>
<context>
    <name>TListBrowsePanel</name>
    <message>
        <source>Tick a collection, then press New Game (F2).

</source>
        <translation>Kreuzen Sie eine Sammlung an und drücken Sie dann „Neues Spiel“ (F2).

</translation>
    </message>
    <message>
        <source>To add your own, put a folder of pictures in %1</source>
        <translation>Für eigene Sammlungen legen Sie einen Ordner mit Bildern in %1 ab</translation>
    </message>
    <message>
        <source>To add your own, put a folder of pictures beside the game.</source>
        <translation>Für eigene Sammlungen legen Sie einen Ordner mit Bildern neben das Spiel.</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>&amp;New game</source>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Start a game with the ticked collections</source>
        <translation>Ein Spiel mit den angekreuzten Sammlungen beginnen</translation>
    </message>
    <message>
        <source>&amp;User</source>
        <translation>&amp;Spieler</translation>
    </message>
    <message>
        <source>Change User Profile</source>
        <translation>Spieler wechseln</translation>
    </message>
    <message>
        <source>Choose who is playing, or add a player</source>
        <translation>Wählen, wer spielt, oder einen Spieler hinzufügen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit|</source>
        <translation>Beenden|</translation>
    </message>
    <message>
        <source>Leave Tandrel</source>
        <translation>Tandrel beenden</translation>
    </message>
    <message>
        <source>&amp;Colors</source>
        <translation>&amp;Farben</translation>
    </message>
    <message>
        <source>Change Background Color</source>
        <translation>Hintergrundfarbe ändern</translation>
    </message>
    <message>
        <source>Change the background colour of the picture grid</source>
        <translation>Die Hintergrundfarbe des Bilderrasters ändern</translation>
    </message>
    <message>
        <source>&amp;Environment</source>
        <translation>&amp;Umgebung</translation>
    </message>
    <message>
        <source>Environment Options</source>
        <translation>Umgebungsoptionen</translation>
    </message>
    <message>
        <source>Answer buttons, fonts, sound and music</source>
        <translation>Antwortknöpfe, Schriften, Klänge und Musik</translation>
    </message>
    <message>
        <source>&amp;Difficulty</source>
        <translation>&amp;Schwierigkeit</translation>
    </message>
    <message>
        <source>Speed of Game</source>
        <translation>Spieltempo</translation>
    </message>
    <message>
        <source>Seconds per question and questions per level</source>
        <translation>Sekunden pro Frage und Fragen pro Runde</translation>
    </message>
    <message>
        <source>&amp;Images</source>
        <translation>&amp;Bilder</translation>
    </message>
    <message>
        <source>Browse Images</source>
        <translation>Bilder ansehen</translation>
    </message>
    <message>
        <source>Abort the game and go back to browsing the collections</source>
        <translation>Das Spiel abbrechen und zurück zu den Sammlungen</translation>
    </message>
    <message>
        <source>&amp;Scores</source>
        <translation>Be&amp;stenliste</translation>
    </message>
    <message>
        <source>High Scores List</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>Show the high scores</source>
        <translation>Die Bestenliste zeigen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>About Tandrel</source>
        <translation>Über Tandrel</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Open the help</source>
        <translation>Die Hilfe öffnen</translation>
    </message>
    <message>
        <source>Download Images</source>
        <translation>Bilder herunterladen</translation>
    </message>
    <message>
        <source>Find more collections on the web</source>
        <translation>Weitere Sammlungen im Internet finden</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Punkte:</translation>
    </message>
    <message>
        <source>picture quiz</source>
        <translation>Bilderquiz</translation>
    </message>
    <message>
        <source>Player: %1</source>
        <translation>Spieler: %1</translation>
    </message>
    <message>
        <source>Score : %1</source>
        <translation>Punkte: %1</translation>
    </message>
    <message>
        <source>Cannot start level! Please choose fewer questions per level or more images on the panel!</source>
        <translation>Die Runde kann nicht beginnen! Bitte wählen Sie weniger Fragen pro Runde oder mehr Bilder im Raster!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Level %1<byte value="xd"/>
Score %2</source>
        <translation>Runde %1<byte value="xd"/>
Punkte %2</translation>
    </message>
    <message>
        <source>Game in progress</source>
        <translation>Spiel läuft</translation>
    </message>
    <message>
        <source>GAME OVER<byte value="xd"/>
Score %1</source>
        <translation>SPIEL VORBEI<byte value="xd"/>
Punkte %1</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Spiel vorbei</translation>
    </message>
    <message>
        <source>High Scores</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>Are you sure you want to leave?</source>
        <translation>Möchten Sie das Spiel wirklich verlassen?</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Are you sure you want to abort the current game?</source>
        <translation>Möchten Sie das laufende Spiel wirklich abbrechen?</translation>
    </message>
    <message>
        <source>The help file %1 was not found in %2.</source>
        <translation>Die Hilfedatei %1 wurde in %2 nicht gefunden.</translation>
    </message>
    <message>
        <source>No program to show the help was found. The help is in %1</source>
        <translation>Es wurde kein Programm zum Anzeigen der Hilfe gefunden. Die Hilfe liegt in %1</translation>
    </message>
    <message>
        <source>No web browser was found. More collections are at %1</source>
        <translation>Es wurde kein Webbrowser gefunden. Weitere Sammlungen gibt es unter %1</translation>
    </message>
    <message>
        <source>&amp;Progress</source>
        <translation>&amp;Fortschritt</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>How your games went and the pictures you miss most</source>
        <translation>Wie Ihre Spiele liefen und welche Bilder Sie am häufigsten verfehlen</translation>
    </message>
    <message>
        <source>&amp;Download Images</source>
        <translation>Bilder &amp;herunterladen</translation>
    </message>
    <message>
        <source>All misses placed!
Score %1</source>
        <translation>Alle Fehler richtig zugeordnet!
Punkte %1</translation>
    </message>
    <message>
        <source>Misses played</source>
        <translation>Fehler nachgespielt</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Show the collection folders as they are now on the disk</source>
        <translation>Die Sammlungsordner so zeigen, wie sie jetzt auf dem Datenträger liegen</translation>
    </message>
    <message>
        <source>&amp;Open Collections Folder</source>
        <translation>Sammlungs&amp;ordner öffnen</translation>
    </message>
    <message>
        <source>Open Collections Folder</source>
        <translation>Sammlungsordner öffnen</translation>
    </message>
    <message>
        <source>Open the folder your own collections go in, to add or rename one</source>
        <translation>Den Ordner öffnen, in den Ihre eigenen Sammlungen gehören, um eine hinzuzufügen oder umzubenennen</translation>
    </message>
    <message>
        <source>No program to show folders was found. Put your own collections in %1</source>
        <translation>Es wurde kein Programm zum Anzeigen von Ordnern gefunden. Legen Sie Ihre eigenen Sammlungen in %1 ab.</translation>
    </message>
    <message>
        <source>New &amp;Collection...</source>
        <translation>Neue Samm&amp;lung...</translation>
    </message>
    <message>
        <source>New Collection</source>
        <translation>Neue Sammlung</translation>
    </message>
    <message>
        <source>Make a collection of your own from pictures you pick</source>
        <translation>Eine eigene Sammlung aus ausgewählten Bildern anlegen</translation>
    </message>
    <message>
        <source>Pictures for the New Collection</source>
        <translation>Bilder für die neue Sammlung</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
    <message>
        <source>Name of the new collection:</source>
        <translation>Name der neuen Sammlung:</translation>
    </message>
    <message>
        <source>Copying the pictures...</source>
        <translation>Die Bilder werden kopiert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>These files cannot be read as pictures and were not copied:
%1</source>
        <translation>Diese Dateien lassen sich nicht als Bilder lesen und wurden nicht kopiert:
%1</translation>
    </message>
</context>
<context>
    <name>TMissesForm</name>
    <message>
        <source>Your misses</source>
        <translation>Ihre Fehler</translation>
    </message>
    <message>
        <source>You missed these pictures in this game:</source>
        <translation>Bei diesen Bildern lagen Sie in diesem Spiel daneben:</translation>
    </message>
    <message>
        <source>%1
you clicked: %2</source>
        <translation>%1
Sie haben geklickt: %2</translation>
    </message>
    <message>
        <source>a picture without a name</source>
        <translation>ein Bild ohne Namen</translation>
    </message>
    <message>
        <source>&amp;Play my misses</source>
        <translation>Meine Fehler &amp;nachspielen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>%1
time ran out</source>
        <translation>%1
Zeit abgelaufen</translation>
    </message>
</context>
<context>
    <name>TProgressForm</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Reading the journal…</source>
        <translation>Das Lerntagebuch wird gelesen…</translation>
    </message>
    <message>
        <source>No games yet.
Play a game, and how it went shows here.</source>
        <translation>Noch keine Spiele.
Spielen Sie ein Spiel, dann sehen Sie hier, wie es lief.</translation>
    </message>
    <message>
        <source>This player</source>
        <translation>Dieser Spieler</translation>
    </message>
    <message>
        <source>All players</source>
        <translation>Alle Spieler</translation>
    </message>
    <message>
        <source>&amp;Export CSV</source>
        <translation>CSV &amp;exportieren</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Pictures missed most</source>
        <translation>Am häufigsten verfehlte Bilder</translation>
    </message>
    <message>
        <source>Games: %1    Answers: %2    Right answers: %3 (%4 %)    Time played: %5</source>
        <translation>Spiele: %1    Antworten: %2    Richtige Antworten: %3 (%4 %)    Spielzeit: %5</translation>
    </message>
    <message>
        <source>Score per game</source>
        <translation>Punkte pro Spiel</translation>
    </message>
    <message>
        <source>Timed games</source>
        <translation>Spiele auf Zeit</translation>
    </message>
    <message>
        <source>Relaxed games</source>
        <translation>Entspannte Spiele</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Right answers per collection</source>
        <translation>Richtige Antworten pro Sammlung</translation>
    </message>
    <message>
        <source>Right answers (%)</source>
        <translation>Richtige Antworten (%)</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>%1
%2 of %3 answers right (%4 %)</source>
        <translation>%1
%2 von %3 Antworten richtig (%4 %)</translation>
    </message>
    <message>
        <source>missed %1 of %2</source>
        <translation>%1 von %2 verfehlt</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The journal could not be read.</source>
        <translation>Das Lerntagebuch konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The journal could not be exported to %1.
%2</source>
        <translation>Das Lerntagebuch konnte nicht nach %1 exportiert werden.
%2</translation>
    </message>
    <message>
        <source>Tandrel results of %1</source>
        <translation>Tandrel-Ergebnisse von %1</translation>
    </message>
    <message>
        <source>Print Results</source>
        <translation>Ergebnisse drucken</translation>
    </message>
    <message>
        <source>Results of %1</source>
        <translation>Ergebnisse von %1</translation>
    </message>
    <message>
        <source>relaxed</source>
        <translation>entspannt</translation>
    </message>
    <message>
        <source>timed</source>
        <translation>auf Zeit</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Richtig</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Quote</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Verfehlt</translation>
    </message>
    <message>
        <source>S&amp;how:</source>
        <translation>&amp;Anzeigen:</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Right answers</source>
        <translation>Richtige Antworten</translation>
    </message>
    <message>
        <source>Time played</source>
        <translation>Spielzeit</translation>
    </message>
    <message>
        <source>%1 (relaxed)</source>
        <translation>%1 (entspannte Spiele)</translation>
    </message>
    <message>
        <source>This picture is gone or cannot be read: %1</source>
        <translation>Dieses Bild ist nicht mehr da oder lässt sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>Exporting the journal…</source>
        <translation>Das Lerntagebuch wird exportiert…</translation>
    </message>
    <message>
        <source>Exporting the journal: %1 of %2 answers</source>
        <translation>Das Lerntagebuch wird exportiert: %1 von %2 Antworten</translation>
    </message>
    <message>
        <source>Tandrel results of all players</source>
        <translation>Tandrel-Ergebnisse aller Spieler</translation>
    </message>
    <message>
        <source>Results of all players</source>
        <translation>Ergebnisse aller Spieler</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
</context>
<context>
    <name>TQuizBrowsePanel</name>
    <message>
        <source>Not enough images!</source>
        <translation>Nicht genug Bilder!</translation>
    </message>
    <message>
        <source>Right: %1</source>
        <translation>Richtig: %1</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>%1 seconds left</source>
        <translation>Noch %1 Sekunden</translation>
    </message>
    <message>
        <source>Time is up</source>
        <translation>Die Zeit ist um</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Spiel vorbei</translation>
    </message>
    <message>
        <source>No collection is ticked. Tick a collection with at least %1 pictures.</source>
        <translation>Keine Sammlung ist angekreuzt. Kreuzen Sie eine Sammlung mit mindestens %1 Bildern an.</translation>
    </message>
    <message>
        <source>Pictures in the collection &quot;%1&quot; that can be asked: %2. A level needs at least %3.

Add pictures to it, tick more collections or choose fewer questions per level.</source>
        <translation>Bilder in der Sammlung „%1“, die abgefragt werden können: %2. Eine Runde braucht mindestens %3.

Fügen Sie Bilder hinzu, kreuzen Sie weitere Sammlungen an oder wählen Sie weniger Fragen pro Runde.</translation>
    </message>
    <message>
        <source>Pictures in the ticked collections that can be asked: %1. A level needs at least %2.</source>
        <translation>Bilder in den angekreuzten Sammlungen, die abgefragt werden können: %1. Eine Runde braucht mindestens %2.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Add pictures, tick more collections or choose fewer questions per level.</source>
        <translation>Fügen Sie Bilder hinzu, kreuzen Sie weitere Sammlungen an oder wählen Sie weniger Fragen pro Runde.</translation>
    </message>
</context>
<context>
    <name>TScoreForm</name>
    <message>
        <source>High Scores</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>THE BEST</source>
        <translation>DIE BESTEN</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Could not save the high scores to %1: %2</source>
        <translation>Die Bestenliste konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>TTandrelAboutBox</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>A picture quiz by the Tandrel developers</source>
        <translation>Ein Bilderquiz der Tandrel-Entwickler</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No web browser was found. The address is %1</source>
        <translation>Es wurde kein Webbrowser gefunden. Die Adresse lautet %1</translation>
    </message>
    <message>
        <source>No mail program was found. The address is %1</source>
        <translation>Es wurde kein E-Mail-Programm gefunden. Die Adresse lautet %1</translation>
    </message>
</context>
<context>
    <name>TTorvikColorForm</name>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>All Images</source>
        <translation>Alle Bilder</translation>
    </message>
</context>
<context>
    <name>TUserForm</name>
    <message>
        <source>User Name</source>
        <translation>Spielername</translation>
    </message>
    <message>
        <source>Enter Your Name</source>
        <translation>Geben Sie Ihren Namen ein</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Forget History...</source>
        <translation>&amp;Verlauf vergessen...</translation>
    </message>
    <message>
        <source>Forget this player&apos;s history: the games and answers the learning journal keeps</source>
        <translation>Den Verlauf dieses Spielers vergessen: die Spiele und Antworten, die das Lerntagebuch aufbewahrt</translation>
    </message>
    <message>
        <source>Forget this player&apos;s history?<byte value="xd"/>
Every game and answer the learning journal keeps of %1 is removed. Settings and high scores stay.</source>
        <translation>Den Verlauf dieses Spielers vergessen?<byte value="xd"/>
Jedes Spiel und jede Antwort von %1 im Lerntagebuch wird gelöscht. Einstellungen und Bestenliste bleiben erhalten.</translation>
    </message>
    <message>
        <source>Forget History</source>
        <translation>Verlauf vergessen</translation>
    </message>
</context>
<context>
    <name>TVeskDifficultyForm</name>
    <message>
        <source>Game Speed / Difficulty</source>
        <translation>Spieltempo / Schwierigkeit</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>captions</source>
        <translation>Bildunterschriften</translation>
    </message>
    <message>
        <source>descriptions</source>
        <translation>Beschreibungen</translation>
    </message>
    <message>
        <source>a player&apos;s list</source>
        <translation>eine Spielerliste</translation>
    </message>
    <message>
        <source>high scores</source>
        <translation>Bestenlisten</translation>
    </message>
    <message>
        <source>%1 is larger than any file of %2 can be (over %3 MB) and is not read. Other such files are skipped too.</source>
        <translation>%1 ist größer, als eine Datei für %2 sein darf (über %3 MB), und wird nicht gelesen. Weitere solche Dateien werden ebenfalls übersprungen.</translation>
    </message>
    <message>
        <source>%1 is larger than any file of %2 can be (over %3 MB). It is not read, and it cannot be set aside, so nothing is saved over it.</source>
        <translation>%1 ist größer, als eine Datei für %2 sein darf (über %3 MB). Sie wird nicht gelesen und kann nicht beiseitegelegt werden, daher wird nichts darüber gespeichert.</translation>
    </message>
    <message>
        <source>%1 was larger than any file of %2 can be (over %3 MB) and has been set aside as %4. A new one is started.</source>
        <translation>%1 war größer, als eine Datei für %2 sein darf (über %3 MB), und wurde als %4 beiseitegelegt. Eine neue wird angelegt.</translation>
    </message>
    <message>
        <source>%1 is not read: together with the other files of %2 in its folder it would be larger than they may be together (over %3 MB). Other such files are skipped too.</source>
        <translation>%1 wird nicht gelesen: Zusammen mit den anderen Dateien für %2 in ihrem Ordner wäre sie größer, als diese zusammen sein dürfen (über %3 MB). Weitere solche Dateien werden ebenfalls übersprungen.</translation>
    </message>
</context>
<context>
    <name>UserFolder</name>
    <message>
        <source>%1 is not a folder of your own (it is a link, a file, or another user&apos;s folder), so the game keeps nothing there. It runs on default settings, and what you change is not kept. Move it aside, and the next start makes a new folder of your own.</source>
        <translation>%1 ist nicht Ihr eigener Ordner (sondern eine Verknüpfung, eine Datei oder der Ordner eines anderen Benutzers), daher legt das Spiel dort nichts ab. Es läuft mit den Standardeinstellungen, und was Sie ändern, wird nicht behalten. Räumen Sie ihn beiseite, dann legt der nächste Start einen neuen eigenen Ordner an.</translation>
    </message>
</context>
</TS>
