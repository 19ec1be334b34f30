// Every stored song exported, printed and played as a user's copy of this
// build would, against its references: a change to what a song draws, prints
// or plays fails here, naming the song and the page. With
// SORVELA_UPDATE_REFERENCES=1 (scripts/update-references.sh) the outputs
// become the references instead.
#include <gtest/gtest.h>

#include <QDir>
#include <cctype>

#include "song_check.h"

namespace {

using namespace stored_songs;

class StoredSong : public ::testing::TestWithParam<QString> {};

TEST_P(StoredSong, DrawsPrintsAndPlaysAsItsReferences) {
    const QString song = GetParam();
    const QString outputs = outputsOf(song);
    makeOutputs(song, outputs);
    if (qEnvironmentVariableIntValue("SORVELA_UPDATE_REFERENCES") == 1) {
        replaceReferences(song, outputs);
        return;
    }
    const QStringList changed = differences(song, outputs, referencesOf(song));
    EXPECT_TRUE(changed.isEmpty()) << changed.join(QLatin1Char('\n')).toStdString()
                                   << "\nA change that is meant is named in its commit, with the references "
                                      "made again by scripts/update-references.sh.";
}

std::string testName(const ::testing::TestParamInfo<QString>& info) {
    std::string name = info.param.toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, StoredSong, ::testing::ValuesIn(songs()), testName);

TEST(StoredSongs, EveryReferenceBelongsToASong) {
    const QStringList stored = songs();
    EXPECT_GE(stored.size(), 1);
    for (const QString& folder :
         QDir(QStringLiteral(STORED_SONGS "/references")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(stored.contains(folder))
            << "references of a song that is not stored: " << folder.toStdString();
}

}  // namespace
