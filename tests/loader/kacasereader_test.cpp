// The reader's whole-file walk, which runs all its scans side by side and shares the
// tokens they meet, against the scans run one at a time, each a plain loop from the
// start of the file as the format's description gives them. Over thousands of texts
// that break the usual layout (lines joined and cut, tokens in the middle of lines,
// lines longer than a skip reaches, numbers missing), both must collect the same data.
#include "loader/kacasereader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
// The scans one at a time. Each seek starts again from the start of the file.
class KaPlainASEScans
{
public:
    // Opens the scanner over a copy of the text's bytes; every read below rewinds this one
    // scanner.
    explicit KaPlainASEScans(const std::string &Text) { Scanner.Open(KaByteBuffer(Text.begin(), Text.end())); }

    // Takes the object count, then the material count, clamped, and reads each material by its
    // ordinal. It then reads each object: its counts, then one separate walk from the object's
    // start for each part. Materials are read before objects because texture vertices are scaled
    // by the tiling of the material an object refers to.
    KaCASEData Read()
    {
        KaCASEData data;
        data.ObjectCount = CountTokens(ASE_TOKEN_GEOMOBJECT);
        // Caps the declared count by the file's size: strlen("*MATERIAL") + 1 is 10, so a 40-byte
        // text holding "*MATERIAL_COUNT 999999" yields at most 4 materials. A negative count
        // becomes 0.
        const size_t bound = Scanner.Size() / (std::strlen("*MATERIAL") + 1);
        data.MaterialCount = static_cast<int>(std::min<size_t>(std::max(MaterialCount(), 0), bound));
        for (int n = 1; n <= data.MaterialCount; ++n)
        {
            data.Materials.emplace_back();
            ReadMaterial(data.Materials.back(), n);
        }
        for (int n = 1; n <= data.ObjectCount; ++n)
        {
            data.Objects.emplace_back();
            ReadCounts(data.Objects.back(), n);
            // MATERIAL_REF comes first, so the MESH_TVERT walk that follows already sees the
            // object's MaterialId when it applies the tiling.
            for (const KaAseToken part : {ASE_TOKEN_MATERIAL_REF, ASE_TOKEN_MESH_VERTEX, ASE_TOKEN_MESH_TVERT,
                                          ASE_TOKEN_MESH_FACE, ASE_TOKEN_MESH_TFACE})
                ReadPart(data, data.Objects.back(), part, n);
        }
        return data;
    }

private:
    // Reads one word of at most MaxTokenLength and classifies it; returns false at the end of the
    // text.
    bool Token(KaAseToken &Found)
    {
        std::string_view word;
        if (!Scanner.ReadWord(word, KaCASEReader::MaxTokenLength))
            return false;
        Found = KaCASEReader::Classify(word);
        return true;
    }

    // Right after the n-th Wanted token of the stream that skips the rest of the line
    // after any other token; at the end when there are fewer.
    void SeekToken(KaAseToken Wanted, int n)
    {
        Scanner.Rewind();
        int seen = 0;
        KaAseToken token;
        while (Token(token))
        {
            // Only a token other than Wanted skips the rest of its line. After a Wanted token the
            // scanner stays just behind it, so a further Wanted token on the same line is still
            // found.
            if (token != Wanted)
                Scanner.SkipLine();
            else if (++seen == n)
                return;
        }
    }

    // Counts Wanted tokens over the whole text, skipping lines the same way SeekToken does, so
    // ordinal n here matches ordinal n there.
    int CountTokens(KaAseToken Wanted)
    {
        Scanner.Rewind();
        int seen = 0;
        KaAseToken token;
        while (Token(token))
        {
            if (token == Wanted)
                ++seen;
            else
                Scanner.SkipLine();
        }
        return seen;
    }

    int MaterialCount()
    {
        Scanner.Rewind();
        // Starts as OTHER so that the check after the loop is false on a text with no words, where
        // Token never sets it.
        KaAseToken token = ASE_TOKEN_OTHER;
        int count = 0;
        // Only the first MATERIAL_COUNT token in the text is used; with none, 0 is returned.
        while (Token(token) && token != ASE_TOKEN_MATERIAL_COUNT)
            Scanner.SkipLine();
        if (token == ASE_TOKEN_MATERIAL_COUNT)
            Scanner.Scan("%d", {&count});
        return count;
    }

    // Matches any blanks and an opening quote, then takes one word and drops its last character.
    // For "\"steel.tga\"", the word is steel.tga" and the result is steel.tga.
    void ReadQuoted(std::string &Text)
    {
        std::string_view word;
        if (Scanner.Scan(" \"", {}) && Scanner.ReadWord(word, KaCASEReader::MaxQuotedLength))
            Text.assign(word.data(), word.size());
        if (!Text.empty())
            Text.pop_back();
    }

    // With fewer than n MATERIAL tokens the material keeps its defaults. Otherwise the walk runs
    // from just behind the n-th MATERIAL token up to the next one or the end; a closing brace does
    // not stop it.
    void ReadMaterial(KaCASEMaterial &Material, int n)
    {
        if (CountTokens(ASE_TOKEN_MATERIAL) < n)
            return;
        SeekToken(ASE_TOKEN_MATERIAL, n);
        KaAseToken token;
        while (Token(token) && token != ASE_TOKEN_MATERIAL)
        {
            if (token == ASE_TOKEN_MATERIAL_DIFFUSE)
                Scanner.Scan(" %f %f %f", {&Material.Diffuse[0], &Material.Diffuse[1], &Material.Diffuse[2]});
            else if (token == ASE_TOKEN_BITMAP)
                ReadQuoted(Material.Bitmap);
            else if (token == ASE_TOKEN_MATERIAL_NAME)
                ReadQuoted(Material.Name);
            else if (token == ASE_TOKEN_UVW_U_TILING || token == ASE_TOKEN_UVW_V_TILING)
                Scanner.Scan(" %f", {token == ASE_TOKEN_UVW_U_TILING ? &Material.UTile : &Material.VTile});
            else
                Scanner.SkipLine();
        }
    }

    // Walks from just behind the n-th GEOMOBJECT token to the next one. A count that appears twice
    // ends with the later value.
    void ReadCounts(KaCASEObject &Object, int n)
    {
        SeekToken(ASE_TOKEN_GEOMOBJECT, n);
        KaAseToken token;
        while (Token(token) && token != ASE_TOKEN_GEOMOBJECT)
        {
            if (token == ASE_TOKEN_MESH_NUMVERTEX)
                Scanner.Scan("%d", {&Object.NumVertex});
            else if (token == ASE_TOKEN_MESH_NUMFACES)
                Scanner.Scan("%d", {&Object.NumFaces});
            else if (token == ASE_TOKEN_MESH_NUMTVERTEX)
                Scanner.Scan("%d", {&Object.NumTexVertex});
            else
                Scanner.SkipLine();
        }
    }

    // The walk skips the rest of the line after any non-list token. After a list token of another
    // kind it skips nothing, so the words that follow are classified one by one.
    void ReadPart(const KaCASEData &Data, KaCASEObject &Object, KaAseToken Part, int n)
    {
        SeekToken(ASE_TOKEN_GEOMOBJECT, n);
        KaAseToken token;
        while (Token(token) && token != ASE_TOKEN_GEOMOBJECT)
        {
            const bool list = token == ASE_TOKEN_MESH_VERTEX || token == ASE_TOKEN_MESH_TVERT ||
                              token == ASE_TOKEN_MESH_FACE || token == ASE_TOKEN_MESH_TFACE;
            if (token != Part)
            {
                if (!list)
                    Scanner.SkipLine();
                continue;
            }
            // Only the first reference inside the object is used, since the walk returns right
            // after it. 1.7 gives 1; 3e9 lies outside the int range and gives -1; 2147483648.0
            // itself is excluded by the strict less-than.
            if (token == ASE_TOKEN_MATERIAL_REF)
            {
                float reference = 0.0f;
                if (Scanner.Scan(" %f", {&reference}))
                    Object.MaterialId = reference > -2147483648.0f && reference < 2147483648.0f
                                            ? static_cast<int>(reference)
                                            : -1;
                return;
            }
            ReadListLine(Data, Object, token);
        }
    }

    // The entry number is read and discarded; values are appended in file order, not placed at
    // their entry number.
    void ReadListLine(const KaCASEData &Data, KaCASEObject &Object, KaAseToken Token)
    {
        int entry = 0;
        if (Token == ASE_TOKEN_MESH_VERTEX || Token == ASE_TOKEN_MESH_TVERT)
        {
            float v[3] = {0.0f, 0.0f, 0.0f};
            Scanner.Scan("%d", {&entry});
            if (Token == ASE_TOKEN_MESH_VERTEX)
            {
                Scanner.Scan("%f %f %f", {&v[0], &v[1], &v[2]});
                Object.Vertices.emplace_back(v[0], v[1], v[2]);
                return;
            }
            Scanner.Scan("%f %f", {&v[0], &v[1]});
            // Scales by the tiling only when MaterialId names a material that was read. With the
            // table's first material (U 2.0, V 0.5), the texture vertex 0.25 0.75 becomes 0.5
            // 0.375.
            if (Object.MaterialId >= 0 && static_cast<size_t>(Object.MaterialId) < Data.Materials.size())
            {
                v[0] *= Data.Materials[Object.MaterialId].UTile;
                v[1] *= Data.Materials[Object.MaterialId].VTile;
            }
            Object.TexVertices.emplace_back(v[0], v[1]);
            // Any one texture-vertex line marks the object as textured.
            Object.HasTexture = true;
            return;
        }
        KaCASEFace face;
        int *const i = face.Index;
        Scanner.Scan("%d:", {&entry});
        if (Token == ASE_TOKEN_MESH_FACE)
        {
            // In the format, a blank matches any run of blanks, none included, so "0:    A:    0
            // B:    1 C:    2" fills the indices 0, 1, 2. The AB/BC/CA values and later tokens are
            // left for the walk to read as words.
            Scanner.Scan("\tA:\t%d B:\t%d C:\t%d", {&i[0], &i[1], &i[2]});
            Object.Faces.push_back(face);
            return;
        }
        Scanner.Scan("%d %d %d", {&i[0], &i[1], &i[2]});
        Object.TexFaces.push_back(face);
    }

    KaCTextScanner Scanner;
};

// Compares bit patterns, so -0.0 and 0.0 count as different and a NaN matches itself, where ==
// would say the opposite.
bool SameBits(float A, float B)
{
    return std::memcmp(&A, &B, sizeof A) == 0;
}

// The size checks are assertions so that the element loops never index past the shorter vector. An
// assertion here returns only from this helper, so the callers test HasFatalFailure afterwards.
void ExpectSame(const KaCASEData &Expected, const KaCASEData &Got, const std::string &Text)
{
    ASSERT_EQ(Expected.ObjectCount, Got.ObjectCount) << Text;
    ASSERT_EQ(Expected.MaterialCount, Got.MaterialCount) << Text;
    ASSERT_EQ(Expected.Materials.size(), Got.Materials.size()) << Text;
    ASSERT_EQ(Expected.Objects.size(), Got.Objects.size()) << Text;
    for (size_t m = 0; m < Expected.Materials.size(); ++m)
    {
        const KaCASEMaterial &e = Expected.Materials[m], &g = Got.Materials[m];
        EXPECT_EQ(e.Name, g.Name) << Text;
        EXPECT_EQ(e.Bitmap, g.Bitmap) << Text;
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(SameBits(e.Diffuse[c], g.Diffuse[c])) << Text;
        EXPECT_TRUE(SameBits(e.UTile, g.UTile) && SameBits(e.VTile, g.VTile)) << Text;
    }
    for (size_t o = 0; o < Expected.Objects.size(); ++o)
    {
        const KaCASEObject &e = Expected.Objects[o], &g = Got.Objects[o];
        EXPECT_EQ(e.NumVertex, g.NumVertex) << Text;
        EXPECT_EQ(e.NumFaces, g.NumFaces) << Text;
        EXPECT_EQ(e.NumTexVertex, g.NumTexVertex) << Text;
        EXPECT_EQ(e.MaterialId, g.MaterialId) << Text;
        EXPECT_EQ(e.HasTexture, g.HasTexture) << Text;
        ASSERT_EQ(e.Vertices.size(), g.Vertices.size()) << Text;
        for (size_t v = 0; v < e.Vertices.size(); ++v)
            EXPECT_TRUE(SameBits(e.Vertices[v].x, g.Vertices[v].x) && SameBits(e.Vertices[v].y, g.Vertices[v].y) &&
                        SameBits(e.Vertices[v].z, g.Vertices[v].z))
                << Text;
        ASSERT_EQ(e.TexVertices.size(), g.TexVertices.size()) << Text;
        for (size_t v = 0; v < e.TexVertices.size(); ++v)
            EXPECT_TRUE(SameBits(e.TexVertices[v].x, g.TexVertices[v].x) &&
                        SameBits(e.TexVertices[v].y, g.TexVertices[v].y))
                << Text;
        ASSERT_EQ(e.Faces.size(), g.Faces.size()) << Text;
        ASSERT_EQ(e.TexFaces.size(), g.TexFaces.size()) << Text;
        for (size_t f = 0; f < e.Faces.size(); ++f)
            EXPECT_EQ(0, std::memcmp(e.Faces[f].Index, g.Faces[f].Index, sizeof e.Faces[f].Index)) << Text;
        for (size_t f = 0; f < e.TexFaces.size(); ++f)
            EXPECT_EQ(0, std::memcmp(e.TexFaces[f].Index, g.TexFaces[f].Index, sizeof e.TexFaces[f].Index)) << Text;
    }
}

// Lines of an exporter's file, and pieces that break its layout.
const char *const Lines[] = {
    "*3DSMAX_ASCIIEXPORT\t200",
    "*MATERIAL_LIST {",
    "\t*MATERIAL_COUNT 2",
    "\t*MATERIAL 0 {",
    "\t\t*MATERIAL_NAME \"Steel\"",
    "\t\t*MATERIAL_DIFFUSE 0.5000\t0.2500\t1.0000",
    "\t\t\t*BITMAP \"steel.tga\"",
    "\t\t\t*UVW_U_TILING 2.0000",
    "\t\t\t*UVW_V_TILING 0.5000",
    "\t}",
    "*GEOMOBJECT {",
    "\t*NODE_NAME \"Tri\"",
    "\t\t*MESH_NUMVERTEX 3",
    "\t\t*MESH_NUMFACES 2",
    "\t\t*MESH_NUMTVERTEX 3",
    "\t\t*MESH_VERTEX_LIST {",
    "\t\t\t*MESH_VERTEX    0\t1.5000\t-2.2500\t0.1000",
    "\t\t\t*MESH_VERTEX    1\t12345.6789\t1e3\t-0.0000",
    "\t\t\t*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    0\t *MESH_SMOOTHING 1 \t*MESH_MTLID 0",
    "\t\t\t*MESH_FACE 1: A: 2 B: 0 C: 1",
    "\t\t\t*MESH_TVERT 0\t0.2500\t0.7500\t0.0000",
    "\t\t\t*MESH_TVERT 1\t1.0000\t0.1250",
    "\t\t\t*MESH_TFACE 0\t0\t1\t2",
    "\t\t\t*MESH_TFACE 1\t2\t0\t1",
    "\t*MATERIAL_REF 0",
    "\t*MATERIAL_REF 1",
    "}",
};
// Tokens, numbers, a stray quote, braces, blanks and line ends, inserted between words to break
// the layout.
const char *const Pieces[] = {
    "*GEOMOBJECT", "*MATERIAL", "*MESH_VERTEX", "*MESH_TVERT", "*MESH_FACE", "*MESH_TFACE", "*MATERIAL_REF",
    "*MESH_NUMFACES", "*MATERIAL_COUNT", "7", "-3", "0.5", "A:", "B:", "x", "\"q", "{", "}", "\t", " ", "\n",
    "\r\n", "\n\n",
};

// A file of Count lines from the table, with pieces put between words, line ends
// dropped, lines cut short and long runs of blanks that take a line past a skip's reach.
std::string RandomText(std::mt19937 &Random, int Count)
{
    std::string text;
    for (int l = 0; l < Count; ++l)
    {
        std::string line = Lines[Random() % (sizeof Lines / sizeof Lines[0])];
        // 1 in 10 lines is cut at a random length (the whole line included), 1 in 10 gets a piece
        // inserted with a space on each side, 1 in 10 gets 60 to 179 spaces or tabs inserted, and
        // the other 7 are kept.
        const unsigned change = Random() % 10;
        if (change == 0)
            line = line.substr(0, Random() % (line.size() + 1));
        else if (change == 1)
            line.insert(Random() % (line.size() + 1), std::string(" ") + Pieces[Random() % (sizeof Pieces / sizeof Pieces[0])] + " ");
        else if (change == 2)
            line.insert(Random() % (line.size() + 1), std::string(60 + Random() % 120, Random() % 2 ? ' ' : '\t'));
        text += line;
        // 1 line in 12 ends with a space instead of a newline, which joins it to the next line.
        text += Random() % 12 == 0 ? " " : "\n";
    }
    return text;
}

TEST(KaCASEReader, TheWholeFileWalkCollectsWhatEachScanAloneDoes)
{
    // A fixed seed makes every text the same from run to run, and each failure prints its text.
    std::mt19937 random(2024);
    for (int file = 0; file < 3000; ++file)
    {
        const std::string text = RandomText(random, 1 + static_cast<int>(random() % 40));
        KaCASEReader reader;
        reader.Open(KaByteBuffer(text.begin(), text.end()));
        // A count taken first is the same count after the walk.
        const int counted = file % 2 == 0 ? reader.CountObjects() : -1;
        KaCASEData got;
        reader.ReadFile(got);
        ExpectSame(KaPlainASEScans(text).Read(), got, text);
        EXPECT_EQ(got.ObjectCount, reader.CountObjects()) << text;
        if (counted >= 0)
        {
            EXPECT_EQ(counted, got.ObjectCount) << text;
        }
        // Stops at the first failing file, including an assertion raised inside ExpectSame, rather
        // than reporting thousands of files.
        if (HasFatalFailure() || HasFailure())
            return;
    }
}

// The single scans the reader offers go through the same walk, one scan at a time.
TEST(KaCASEReader, EachScanAloneCollectsWhatThePlainLoopDoes)
{
    std::mt19937 random(77);
    for (int file = 0; file < 500; ++file)
    {
        const std::string text = RandomText(random, 1 + static_cast<int>(random() % 40));
        const KaCASEData expected = KaPlainASEScans(text).Read();
        KaCASEReader reader;
        reader.Open(KaByteBuffer(text.begin(), text.end()));
        KaCASEData got;
        got.ObjectCount = reader.CountObjects();
        // The material count is taken from the plain scans, so the materials are compared over the
        // same number of entries; the reader's own count is checked on its own below.
        got.MaterialCount = expected.MaterialCount;
        got.Materials.resize(expected.MaterialCount);
        for (int n = 1; n <= got.MaterialCount; ++n)
            reader.ReadMaterial(got.Materials[n - 1], n);
        // A negative object count becomes 0 before the resize.
        got.Objects.resize(std::max(got.ObjectCount, 0));
        for (int n = 1; n <= got.ObjectCount; ++n)
        {
            reader.ReadObjectCounts(got.Objects[n - 1], n);
            reader.ReadObjectData(got, got.Objects[n - 1], n);
        }
        EXPECT_EQ(expected.MaterialCount,
                  std::min<int>(std::max(reader.GetMaterialCount(), 0), static_cast<int>(text.size() / 10)))
            << text;
        ExpectSame(expected, got, text);
        if (HasFatalFailure() || HasFailure())
            return;
    }
}
} // namespace
