<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Exceptions</name>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>OwnFolderNotice</name>
    <message>
        <source>%1 is installed for everyone on this computer. Your settings, high scores and your own collections are kept in your folder:

%2

To add a collection of your own, put a folder of pictures there. It appears in the collection tree as &quot;Name%3&quot;.</source>
        <translation>%1 est installé pour tous les utilisateurs de cet ordinateur. Vos réglages, vos meilleurs scores et vos propres collections sont rangés dans votre dossier :

%2

Pour ajouter une collection à vous, placez-y un dossier d’images. Elle apparaît dans l’arborescence des collections sous le nom « Nom%3 ».</translation>
    </message>
    <message>
        <source>Your own pictures</source>
        <translation>Vos propres images</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>No program to show folders was found. Put your own collections in %1.</source>
        <translation>Aucun programme pour afficher les dossiers n’a été trouvé. Placez vos propres collections dans %1.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>The settings file was damaged and has been set aside as %1. The game starts with default settings.</source>
        <translation>Le fichier des réglages était endommagé et a été mis de côté sous %1. Le jeu démarre avec les réglages par défaut.</translation>
    </message>
</context>
<context>
    <name>TColorComboBox</name>
    <message>
        <source>Other...</source>
        <translation>Autre...</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Marron</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Bleu marine</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Sarcelle</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Argent</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Vert citron</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Bleu ciel</translation>
    </message>
    <message>
        <source>Bluish Green</source>
        <translation>Vert bleuté</translation>
    </message>
    <message>
        <source>Vermilion</source>
        <translation>Vermillon</translation>
    </message>
    <message>
        <source>Reddish Purple</source>
        <translation>Pourpre rougeâtre</translation>
    </message>
</context>
<context>
    <name>TColorForm</name>
    <message>
        <source>Environment Options</source>
        <translation>Options d’environnement</translation>
    </message>
    <message>
        <source>Button Width</source>
        <translation>Largeur des boutons</translation>
    </message>
    <message>
        <source>Color when not
selected</source>
        <translation>Couleur non
sélectionnée</translation>
    </message>
    <message>
        <source>Color when
selected</source>
        <translation>Couleur
sélectionnée</translation>
    </message>
    <message>
        <source>Marks as well as colours</source>
        <translation>Symboles en plus des couleurs</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Music  Filename</source>
        <translation>Fichier musical</translation>
    </message>
    <message>
        <source>Midi files (*.mid)|*.mid|All files (*.*)|*.*</source>
        <translation>Fichiers MIDI (*.mid)|*.mid|Tous les fichiers (*.*)|*.*</translation>
    </message>
    <message>
        <source>Music On</source>
        <translation>Musique activée</translation>
    </message>
    <message>
        <source>Sound On</source>
        <translation>Sons activés</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Learning</source>
        <translation>Apprentissage</translation>
    </message>
    <message>
        <source>Show my &amp;misses after the game</source>
        <translation>Montrer mes &amp;erreurs après la partie</translation>
    </message>
    <message>
        <source>&amp;Practise what I miss</source>
        <translation>&amp;S’exercer sur mes erreurs</translation>
    </message>
    <message>
        <source>Pictures you missed come up more often; pictures you know well come up less</source>
        <translation>Les images sur lesquelles vous vous trompez reviennent plus souvent ; celles que vous connaissez bien, moins souvent</translation>
    </message>
    <message>
        <source>&amp;Relaxed play: no clock, no high scores</source>
        <translation>Mode &amp;détendu : sans chrono, sans meilleurs scores</translation>
    </message>
    <message>
        <source>Only .jpg, .bmp and .gif pictures</source>
        <translation>Seulement les images .jpg, .bmp et .gif</translation>
    </message>
    <message>
        <source>Collections show only files named *.jpg, *.bmp and *.gif in lower case, as in earlier versions; off, every picture this computer can read</source>
        <translation>Les collections ne montrent que les fichiers nommés *.jpg, *.bmp et *.gif en minuscules, comme dans les versions précédentes ; désactivé, toute image que cet ordinateur sait lire</translation>
    </message>
</context>
<context>
    <name>TDifficultyForm</name>
    <message>
        <source>Game Speed</source>
        <translation>Vitesse du jeu</translation>
    </message>
    <message>
        <source>Seconds Per Question</source>
        <translation>Secondes par question</translation>
    </message>
    <message>
        <source>Questions per Level</source>
        <translation>Questions par niveau</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TFilenameEdit</name>
    <message>
        <source>Browse (Alt+Down)</source>
        <translation>Parcourir (Alt+Bas)</translation>
    </message>
</context>
<context>
    <name>TFontDialog</name>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Couleur :</translation>
    </message>
</context>
<context>
    <name>TImagePanel</name>
    <message>
        <source>Pictures</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>hidden picture %1 of %2</source>
        <translation>image cachée %1 sur %2</translation>
    </message>
</context>
<context>
    <name>TJournalService</name>
    <message>
        <source>The learning journal was damaged and has been set aside as %1. A new journal has been started.</source>
        <translation>Le journal d’apprentissage était endommagé et a été mis de côté sous %1. Un nouveau journal a été commencé.</translation>
    </message>
    <message>
        <source>The learning journal was damaged and has been set aside. A new journal has been started.</source>
        <translation>Le journal d’apprentissage était endommagé et a été mis de côté. Un nouveau journal a été commencé.</translation>
    </message>
    <message>
        <source>The learning journal cannot be kept in %1 (%2). The game plays on without it.</source>
        <translation>Le journal d’apprentissage ne peut pas être tenu dans %1 (%2). Le jeu continue sans lui.</translation>
    </message>
    <message>
        <source>The journal could not be read.</source>
        <translation>Le journal d’apprentissage n’a pas pu être lu.</translation>
    </message>
    <message>
        <source>The learning journal is in use by another program. Your games wait and are written as soon as it is free.</source>
        <translation>Le journal d’apprentissage est utilisé par un autre programme. Vos parties attendent et y seront inscrites dès qu’il sera libre.</translation>
    </message>
    <message>
        <source>Something that was not a file of the learning journal lay beside it and has been set aside as %1. The journal is kept.</source>
        <translation>Un élément qui n’appartenait pas au journal d’apprentissage se trouvait à côté de lui et a été mis de côté sous %1. Le journal est conservé.</translation>
    </message>
    <message>
        <source>The learning journal %1 was written by a later version of Tandrel. Progress and Export read it, but the games of this run are not added to it.</source>
        <translation>Le journal d’apprentissage %1 a été écrit par une version plus récente de Tandrel. La progression et l’export le lisent, mais les parties de cette session n’y sont pas ajoutées.</translation>
    </message>
</context>
<context>
    <name>TKelmReg</name>
    <message>
        <source>The settings cannot be read now: another program is using %1. This game runs on default settings, and changes made in it are not kept.</source>
        <translation>Les réglages ne peuvent pas être lus pour l’instant : un autre programme utilise %1. Cette partie utilise les réglages par défaut, et les modifications ne seront pas conservées.</translation>
    </message>
    <message>
        <source>Settings and choices cannot be saved in %1 (%2). You can go on browsing and playing, but what you change is not kept when the game ends.</source>
        <translation>Les réglages et les choix ne peuvent pas être enregistrés dans %1 (%2). Vous pouvez continuer à parcourir et à jouer, mais vos modifications seront perdues à la fermeture du jeu.</translation>
    </message>
</context>
<context>
    <name>TListBrowsePanel</name>
    <message>
        <source>Tick a collection, then press New Game (F2).

</source>
        <translation>Cochez une collection, puis appuyez sur « Nouvelle partie » (F2).

</translation>
    </message>
    <message>
        <source>To add your own, put a folder of pictures in %1</source>
        <translation>Pour ajouter les vôtres, placez un dossier d’images dans %1</translation>
    </message>
    <message>
        <source>To add your own, put a folder of pictures beside the game.</source>
        <translation>Pour ajouter les vôtres, placez un dossier d’images à côté du jeu.</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>&amp;New game</source>
        <translation>&amp;Nouvelle partie</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <source>Start a game with the ticked collections</source>
        <translation>Commencer une partie avec les collections cochées</translation>
    </message>
    <message>
        <source>&amp;User</source>
        <translation>&amp;Joueur</translation>
    </message>
    <message>
        <source>Change User Profile</source>
        <translation>Changer de joueur</translation>
    </message>
    <message>
        <source>Choose who is playing, or add a player</source>
        <translation>Choisir qui joue, ou ajouter un joueur</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Exit|</source>
        <translation>Quitter|</translation>
    </message>
    <message>
        <source>Leave Tandrel</source>
        <translation>Quitter Tandrel</translation>
    </message>
    <message>
        <source>&amp;Colors</source>
        <translation>&amp;Couleurs</translation>
    </message>
    <message>
        <source>Change Background Color</source>
        <translation>Changer la couleur de fond</translation>
    </message>
    <message>
        <source>Change the background colour of the picture grid</source>
        <translation>Changer la couleur de fond de la grille d’images</translation>
    </message>
    <message>
        <source>&amp;Environment</source>
        <translation>&amp;Environnement</translation>
    </message>
    <message>
        <source>Environment Options</source>
        <translation>Options d’environnement</translation>
    </message>
    <message>
        <source>Answer buttons, fonts, sound and music</source>
        <translation>Boutons de réponse, polices, sons et musique</translation>
    </message>
    <message>
        <source>&amp;Difficulty</source>
        <translation>&amp;Difficulté</translation>
    </message>
    <message>
        <source>Speed of Game</source>
        <translation>Vitesse du jeu</translation>
    </message>
    <message>
        <source>Seconds per question and questions per level</source>
        <translation>Secondes par question et questions par niveau</translation>
    </message>
    <message>
        <source>&amp;Images</source>
        <translation>&amp;Images</translation>
    </message>
    <message>
        <source>Browse Images</source>
        <translation>Parcourir les images</translation>
    </message>
    <message>
        <source>Abort the game and go back to browsing the collections</source>
        <translation>Abandonner la partie et revenir aux collections</translation>
    </message>
    <message>
        <source>&amp;Scores</source>
        <translation>&amp;Meilleurs scores</translation>
    </message>
    <message>
        <source>High Scores List</source>
        <translation>Meilleurs scores</translation>
    </message>
    <message>
        <source>Show the high scores</source>
        <translation>Afficher les meilleurs scores</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>About Tandrel</source>
        <translation>À propos de Tandrel</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Open the help</source>
        <translation>Ouvrir l’aide</translation>
    </message>
    <message>
        <source>Download Images</source>
        <translation>Télécharger des images</translation>
    </message>
    <message>
        <source>Find more collections on the web</source>
        <translation>Trouver d’autres collections sur le web</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Affic&amp;hage</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Score :</translation>
    </message>
    <message>
        <source>picture quiz</source>
        <translation>quiz en images</translation>
    </message>
    <message>
        <source>Player: %1</source>
        <translation>Joueur : %1</translation>
    </message>
    <message>
        <source>Score : %1</source>
        <translation>Score : %1</translation>
    </message>
    <message>
        <source>Cannot start level! Please choose fewer questions per level or more images on the panel!</source>
        <translation>Impossible de commencer le niveau ! Choisissez moins de questions par niveau ou plus d’images dans la grille !</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Level %1<byte value="xd"/>
Score %2</source>
        <translation>Niveau %1<byte value="xd"/>
Score %2</translation>
    </message>
    <message>
        <source>Game in progress</source>
        <translation>Partie en cours</translation>
    </message>
    <message>
        <source>GAME OVER<byte value="xd"/>
Score %1</source>
        <translation>PARTIE TERMINÉE<byte value="xd"/>
Score %1</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Partie terminée</translation>
    </message>
    <message>
        <source>High Scores</source>
        <translation>Meilleurs scores</translation>
    </message>
    <message>
        <source>Are you sure you want to leave?</source>
        <translation>Voulez-vous vraiment quitter ?</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Are you sure you want to abort the current game?</source>
        <translation>Voulez-vous vraiment abandonner la partie en cours ?</translation>
    </message>
    <message>
        <source>The help file %1 was not found in %2.</source>
        <translation>Le fichier d’aide %1 est introuvable dans %2.</translation>
    </message>
    <message>
        <source>No program to show the help was found. The help is in %1</source>
        <translation>Aucun programme pour afficher l’aide n’a été trouvé. L’aide se trouve dans %1</translation>
    </message>
    <message>
        <source>No web browser was found. More collections are at %1</source>
        <translation>Aucun navigateur web n’a été trouvé. D’autres collections sont disponibles sur %1</translation>
    </message>
    <message>
        <source>&amp;Progress</source>
        <translation>&amp;Progression</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>How your games went and the pictures you miss most</source>
        <translation>Le déroulement de vos parties et les images que vous ratez le plus</translation>
    </message>
    <message>
        <source>&amp;Download Images</source>
        <translation>&amp;Télécharger des images</translation>
    </message>
    <message>
        <source>All misses placed!
Score %1</source>
        <translation>Toutes vos erreurs sont corrigées !
Score %1</translation>
    </message>
    <message>
        <source>Misses played</source>
        <translation>Erreurs rejouées</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Actualiser</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Show the collection folders as they are now on the disk</source>
        <translation>Afficher les dossiers de collections tels qu’ils sont maintenant sur le disque</translation>
    </message>
    <message>
        <source>&amp;Open Collections Folder</source>
        <translation>&amp;Ouvrir le dossier des collections</translation>
    </message>
    <message>
        <source>Open Collections Folder</source>
        <translation>Ouvrir le dossier des collections</translation>
    </message>
    <message>
        <source>Open the folder your own collections go in, to add or rename one</source>
        <translation>Ouvrir le dossier où vont vos propres collections, pour en ajouter ou en renommer une</translation>
    </message>
    <message>
        <source>No program to show folders was found. Put your own collections in %1</source>
        <translation>Aucun programme pour afficher les dossiers n’a été trouvé. Placez vos propres collections dans %1</translation>
    </message>
    <message>
        <source>New &amp;Collection...</source>
        <translation>Nouvelle &amp;collection...</translation>
    </message>
    <message>
        <source>New Collection</source>
        <translation>Nouvelle collection</translation>
    </message>
    <message>
        <source>Make a collection of your own from pictures you pick</source>
        <translation>Créer une collection à vous à partir d&apos;images choisies</translation>
    </message>
    <message>
        <source>Pictures for the New Collection</source>
        <translation>Images pour la nouvelle collection</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Images (%1)</translation>
    </message>
    <message>
        <source>Name of the new collection:</source>
        <translation>Nom de la nouvelle collection :</translation>
    </message>
    <message>
        <source>Copying the pictures...</source>
        <translation>Copie des images...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>These files cannot be read as pictures and were not copied:
%1</source>
        <translation>Ces fichiers ne se lisent pas comme des images et n&apos;ont pas été copiés :
%1</translation>
    </message>
</context>
<context>
    <name>TMissesForm</name>
    <message>
        <source>Your misses</source>
        <translation>Vos erreurs</translation>
    </message>
    <message>
        <source>You missed these pictures in this game:</source>
        <translation>Ces images vous ont échappé pendant cette partie :</translation>
    </message>
    <message>
        <source>%1
you clicked: %2</source>
        <translation>%1
vous avez cliqué : %2</translation>
    </message>
    <message>
        <source>a picture without a name</source>
        <translation>une image sans nom</translation>
    </message>
    <message>
        <source>&amp;Play my misses</source>
        <translation>&amp;Rejouer mes erreurs</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>%1
time ran out</source>
        <translation>%1
temps écoulé</translation>
    </message>
</context>
<context>
    <name>TProgressForm</name>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Reading the journal…</source>
        <translation>Lecture du journal d’apprentissage…</translation>
    </message>
    <message>
        <source>No games yet.
Play a game, and how it went shows here.</source>
        <translation>Pas encore de partie.
Jouez une partie, et son déroulement s’affiche ici.</translation>
    </message>
    <message>
        <source>This player</source>
        <translation>Ce joueur</translation>
    </message>
    <message>
        <source>All players</source>
        <translation>Tous les joueurs</translation>
    </message>
    <message>
        <source>&amp;Export CSV</source>
        <translation>&amp;Exporter en CSV</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Pictures missed most</source>
        <translation>Images les plus souvent ratées</translation>
    </message>
    <message>
        <source>Games: %1    Answers: %2    Right answers: %3 (%4 %)    Time played: %5</source>
        <translation>Parties : %1    Réponses : %2    Bonnes réponses : %3 (%4 %)    Temps de jeu : %5</translation>
    </message>
    <message>
        <source>Score per game</source>
        <translation>Score par partie</translation>
    </message>
    <message>
        <source>Timed games</source>
        <translation>Parties chronométrées</translation>
    </message>
    <message>
        <source>Relaxed games</source>
        <translation>Parties détendues</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Partie</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Right answers per collection</source>
        <translation>Bonnes réponses par collection</translation>
    </message>
    <message>
        <source>Right answers (%)</source>
        <translation>Bonnes réponses (%)</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>%1
%2 of %3 answers right (%4 %)</source>
        <translation>%1
%2 bonnes réponses sur %3 (%4 %)</translation>
    </message>
    <message>
        <source>missed %1 of %2</source>
        <translation>ratée %1 fois sur %2</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Fichiers CSV (*.csv);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The journal could not be read.</source>
        <translation>Le journal d’apprentissage n’a pas pu être lu.</translation>
    </message>
    <message>
        <source>The journal could not be exported to %1.
%2</source>
        <translation>Le journal d’apprentissage n’a pas pu être exporté vers %1.
%2</translation>
    </message>
    <message>
        <source>Tandrel results of %1</source>
        <translation>Résultats Tandrel de %1</translation>
    </message>
    <message>
        <source>Print Results</source>
        <translation>Imprimer les résultats</translation>
    </message>
    <message>
        <source>Results of %1</source>
        <translation>Résultats de %1</translation>
    </message>
    <message>
        <source>relaxed</source>
        <translation>détendue</translation>
    </message>
    <message>
        <source>timed</source>
        <translation>chronométrée</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Parties</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Collection</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Justes</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Réponses</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Taux</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Erreurs</translation>
    </message>
    <message>
        <source>S&amp;how:</source>
        <translation>&amp;Afficher :</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>Right answers</source>
        <translation>Bonnes réponses</translation>
    </message>
    <message>
        <source>Time played</source>
        <translation>Temps de jeu</translation>
    </message>
    <message>
        <source>%1 (relaxed)</source>
        <translation>%1 (parties détendues)</translation>
    </message>
    <message>
        <source>This picture is gone or cannot be read: %1</source>
        <translation>Cette image a disparu ou ne peut pas être lue : %1</translation>
    </message>
    <message>
        <source>Exporting the journal…</source>
        <translation>Export du journal d’apprentissage…</translation>
    </message>
    <message>
        <source>Exporting the journal: %1 of %2 answers</source>
        <translation>Export du journal d’apprentissage : %1 réponses sur %2</translation>
    </message>
    <message>
        <source>Tandrel results of all players</source>
        <translation>Résultats Tandrel de tous les joueurs</translation>
    </message>
    <message>
        <source>Results of all players</source>
        <translation>Résultats de tous les joueurs</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Joueurs</translation>
    </message>
</context>
<context>
    <name>TQuizBrowsePanel</name>
    <message>
        <source>Not enough images!</source>
        <translation>Pas assez d’images !</translation>
    </message>
    <message>
        <source>Right: %1</source>
        <translation>Juste : %1</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Faux</translation>
    </message>
    <message>
        <source>%1 seconds left</source>
        <translation>Encore %1 secondes</translation>
    </message>
    <message>
        <source>Time is up</source>
        <translation>Le temps est écoulé</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Partie terminée</translation>
    </message>
    <message>
        <source>No collection is ticked. Tick a collection with at least %1 pictures.</source>
        <translation>Aucune collection n’est cochée. Cochez une collection d’au moins %1 images.</translation>
    </message>
    <message>
        <source>Pictures in the collection &quot;%1&quot; that can be asked: %2. A level needs at least %3.

Add pictures to it, tick more collections or choose fewer questions per level.</source>
        <translation>Images de la collection « %1 » qui peuvent être demandées : %2. Un niveau en demande au moins %3.

Ajoutez-y des images, cochez d’autres collections ou choisissez moins de questions par niveau.</translation>
    </message>
    <message>
        <source>Pictures in the ticked collections that can be asked: %1. A level needs at least %2.</source>
        <translation>Images des collections cochées qui peuvent être demandées : %1. Un niveau en demande au moins %2.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
    <message>
        <source>Add pictures, tick more collections or choose fewer questions per level.</source>
        <translation>Ajoutez des images, cochez d’autres collections ou choisissez moins de questions par niveau.</translation>
    </message>
</context>
<context>
    <name>TScoreForm</name>
    <message>
        <source>High Scores</source>
        <translation>Meilleurs scores</translation>
    </message>
    <message>
        <source>THE BEST</source>
        <translation>LES MEILLEURS</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Could not save the high scores to %1: %2</source>
        <translation>Impossible d’enregistrer les meilleurs scores dans %1 : %2</translation>
    </message>
</context>
<context>
    <name>TTandrelAboutBox</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>A picture quiz by the Tandrel developers</source>
        <translation>Un quiz en images par les développeurs de Tandrel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No web browser was found. The address is %1</source>
        <translation>Aucun navigateur web n’a été trouvé. L’adresse est %1</translation>
    </message>
    <message>
        <source>No mail program was found. The address is %1</source>
        <translation>Aucun programme de messagerie n’a été trouvé. L’adresse est %1</translation>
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
        <translation>Toutes les images</translation>
    </message>
</context>
<context>
    <name>TUserForm</name>
    <message>
        <source>User Name</source>
        <translation>Nom du joueur</translation>
    </message>
    <message>
        <source>Enter Your Name</source>
        <translation>Entrez votre nom</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Forget History...</source>
        <translation>&amp;Oublier l’historique...</translation>
    </message>
    <message>
        <source>Forget this player&apos;s history: the games and answers the learning journal keeps</source>
        <translation>Oublier l’historique de ce joueur : les parties et les réponses que garde le journal d’apprentissage</translation>
    </message>
    <message>
        <source>Forget this player&apos;s history?<byte value="xd"/>
Every game and answer the learning journal keeps of %1 is removed. Settings and high scores stay.</source>
        <translation>Oublier l’historique de ce joueur ?<byte value="xd"/>
Chaque partie et chaque réponse de %1 gardées dans le journal d’apprentissage sont effacées. Les réglages et les meilleurs scores restent.</translation>
    </message>
    <message>
        <source>Forget History</source>
        <translation>Oublier l’historique</translation>
    </message>
</context>
<context>
    <name>TVeskDifficultyForm</name>
    <message>
        <source>Game Speed / Difficulty</source>
        <translation>Vitesse du jeu / difficulté</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>captions</source>
        <translation>légendes</translation>
    </message>
    <message>
        <source>descriptions</source>
        <translation>descriptions</translation>
    </message>
    <message>
        <source>a player&apos;s list</source>
        <translation>liste de joueur</translation>
    </message>
    <message>
        <source>high scores</source>
        <translation>meilleurs scores</translation>
    </message>
    <message>
        <source>%1 is larger than any file of %2 can be (over %3 MB) and is not read. Other such files are skipped too.</source>
        <translation>%1 dépasse la taille permise pour un fichier de %2 (plus de %3 Mo) et n’est pas lu. Les autres fichiers de ce genre sont aussi ignorés.</translation>
    </message>
    <message>
        <source>%1 is larger than any file of %2 can be (over %3 MB). It is not read, and it cannot be set aside, so nothing is saved over it.</source>
        <translation>%1 dépasse la taille permise pour un fichier de %2 (plus de %3 Mo). Il n’est pas lu et ne peut pas être mis de côté : rien n’est donc enregistré par-dessus.</translation>
    </message>
    <message>
        <source>%1 was larger than any file of %2 can be (over %3 MB) and has been set aside as %4. A new one is started.</source>
        <translation>%1 dépassait la taille permise pour un fichier de %2 (plus de %3 Mo) et a été mis de côté sous %4. Un nouveau fichier est commencé.</translation>
    </message>
    <message>
        <source>%1 is not read: together with the other files of %2 in its folder it would be larger than they may be together (over %3 MB). Other such files are skipped too.</source>
        <translation>%1 n’est pas lu : avec les autres fichiers de %2 de son dossier, il dépasserait la taille qu’ils peuvent avoir ensemble (plus de %3 Mo). Les autres fichiers de ce genre sont aussi ignorés.</translation>
    </message>
</context>
<context>
    <name>UserFolder</name>
    <message>
        <source>%1 is not a folder of your own (it is a link, a file, or another user&apos;s folder), so the game keeps nothing there. It runs on default settings, and what you change is not kept. Move it aside, and the next start makes a new folder of your own.</source>
        <translation>%1 n’est pas votre propre dossier (c’est un lien, un fichier ou le dossier d’un autre utilisateur) : le jeu n’y conserve donc rien. Il fonctionne avec les réglages par défaut, et ce que vous modifiez n’est pas conservé. Mettez-le de côté, et le prochain démarrage créera un nouveau dossier à vous.</translation>
    </message>
</context>
</TS>
