/*
 * Opens a RIFF AVI file, finds its first uncompressed video stream, lists where each of that
 * stream's frame chunks lies, and decodes one frame at a time into three bytes a pixel. Open
 * resets the reader, checks the RIFF header and walks the top-level chunks: the header list yields
 * the stream's rate, length and bitmap format, and the movi list and idx1 positions are noted.
 * Frames then come from idx1, or from a walk of the movi list when idx1 yields none. Each failure
 * goes through Fail, which keeps the message in Error and sets Length to 0, so DecodeFrame refuses
 * every frame until an Open succeeds.
 */
#include "loader/kacavireader.h"

#include <climits>
#include <cstring>
#include <fstream>

#include "loader/kacbytes.h"

namespace
{
// Puts the first character in the lowest byte, so each constant below equals the chunk's four id
// bytes read as a little-endian 32-bit number.
constexpr uint32_t FourCC(const char (&Text)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(Text[0])) |
           (static_cast<uint32_t>(static_cast<uint8_t>(Text[1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(Text[2])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(Text[3])) << 24);
}

constexpr uint32_t RiffId = FourCC("RIFF");
constexpr uint32_t AviType = FourCC("AVI ");
constexpr uint32_t ListId = FourCC("LIST");
constexpr uint32_t HeaderListType = FourCC("hdrl");
constexpr uint32_t StreamListType = FourCC("strl");
constexpr uint32_t MoviType = FourCC("movi");
constexpr uint32_t RecordType = FourCC("rec ");
constexpr uint32_t IndexId = FourCC("idx1");
constexpr uint32_t StreamHeaderId = FourCC("strh");
constexpr uint32_t StreamFormatId = FourCC("strf");
constexpr uint32_t VideoType = FourCC("vids");

// Real header lists hold a few kilobytes; this one is read whole.
constexpr uint32_t MaxHeaderList = 4u << 20;
// Bounds the width and the height's magnitude, so RowBytes times Height stays near 1 GiB at most
// and Width * Height * 3 fits a size_t.
constexpr int MaxDimension = 16384;
// LIST rec inside movi; deeper nesting is not looked into.
constexpr int MaxNesting = 4;
// Smallest strh accepted; ReadStreamHeader reads fields up to offset 36.
constexpr uint32_t StreamHeaderSize = 48;
constexpr uint32_t BitmapHeaderSize = 40;
// Each idx1 entry is four 32-bit fields, of which the id (at 0), the offset (at 8) and the size
// (at 12) are read.
constexpr uint32_t IndexEntrySize = 16;

std::string Name(uint32_t Id)
{
    std::string Text;
    for (int i = 0; i < 4; ++i)
    {
        const char c = static_cast<char>((Id >> (8 * i)) & 0xFF);
        Text += (c >= 32 && c < 127) ? c : '?';
    }
    return "'" + Text + "'";
}

// Walks the chunks of a list held in memory, calling Visit(Id, Data, Size) for each;
// answers the id of the first chunk that runs past the list, or 0 when none does.
template <class Visit>
uint32_t WalkChunks(const uint8_t *List, uint32_t Size, Visit visit)
{
    uint64_t At = 0;
    // At + 8 <= Size holds here, so Size - At - 8 below cannot wrap.
    while (At + 8 <= Size)
    {
        const uint32_t Id = KaReadU32(List + At);
        const uint32_t ChunkSize = KaReadU32(List + At + 4);
        if (ChunkSize > Size - At - 8)
            return Id == 0 ? 1 : Id;
        visit(Id, List + At + 8, ChunkSize);
        // Chunk data is padded to an even length, so a chunk of 5 bytes advances At by 8 + 5 + 1 =
        // 14.
        At += 8 + static_cast<uint64_t>(ChunkSize) + (ChunkSize & 1);
    }
    return 0;
}
}

// The ifstream is opened here, then handed to the stream overload as its istream; on failure the
// reader is reset first, so nothing of an earlier file stays.
bool KaCAviReader::Open(const std::string &Path)
{
    std::unique_ptr<std::ifstream> File(new std::ifstream(Path, std::ios::binary));
    if (!*File)
    {
        *this = KaCAviReader();
        return Fail("cannot open " + Path);
    }
    return Open(std::unique_ptr<std::istream>(File.release()));
}

// Resets every member before reading, so Frames, HaveIndex or MoviEnd from an earlier file cannot
// leak into this one.
bool KaCAviReader::Open(std::unique_ptr<std::istream> Stream)
{
    *this = KaCAviReader();
    In = std::move(Stream);
    In->seekg(0, std::ios::end);
    const std::streamoff End = In->tellg();
    if (!*In || End < 0)
        return Fail("cannot read the file");
    FileSize = static_cast<uint64_t>(End);
    uint8_t Header[12];
    if (FileSize < sizeof Header || !ReadAt(0, Header, sizeof Header))
        return Fail("file too short for a RIFF header");
    if (KaReadU32(Header) != RiffId || KaReadU32(Header + 8) != AviType)
        return Fail("not a RIFF AVI file");
    // The RIFF size counts from after the size field, so a size of 1000 gives RiffEnd 1008.
    const uint64_t RiffEnd = 8 + static_cast<uint64_t>(KaReadU32(Header + 4));
    if (RiffEnd > FileSize)
        return Fail("RIFF size " + std::to_string(RiffEnd - 8) + " runs past the end of the file (" +
                    std::to_string(FileSize) + " bytes)");
    // CheckStream needs what ReadTopLevel found: the video format, the movi list and the rate.
    if (!ReadTopLevel(RiffEnd) || !CheckStream())
        return false;
    if (HaveIndex && !ReadIndex())
        return false;
    // An index without a frame of the stream is no index of it: the movi list is read.
    if (Frames.empty() && !ScanMovi(MoviBegin + 4, MoviEnd, 0))
        return false;
    // StreamLength comes from strh; surplus frame chunks are dropped by the resize below, and too
    // few is an error.
    if (StreamLength == 0)
        return Fail("the video stream has no frames");
    if (Frames.size() < StreamLength)
        return Fail("stream length " + std::to_string(StreamLength) + " but the file holds " +
                    std::to_string(Frames.size()) + " frames");
    Length = static_cast<int>(StreamLength);
    Frames.resize(StreamLength);
    // Chunk holds one raw frame and Pixels one decoded frame; both are reused by every
    // DecodeFrame.
    Chunk.assign(FrameBytes, 0);
    Pixels.assign(static_cast<size_t>(Width) * Height * 3, 0);
    return true;
}

// Always answers false, so callers can return Fail(...) directly.
bool KaCAviReader::Fail(const std::string &Text)
{
    Error = Text;
    Length = 0;
    return false;
}

bool KaCAviReader::ReadAt(uint64_t Position, uint8_t *Destination, size_t Count)
{
    // Written as two comparisons so Position + Count cannot overflow.
    if (Position > FileSize || Count > FileSize - Position)
        return false;
    // A short read earlier leaves eof or fail set, and seekg would then do nothing; clear() lets
    // later reads work.
    In->clear();
    In->seekg(static_cast<std::streamoff>(Position));
    In->read(reinterpret_cast<char *>(Destination), static_cast<std::streamsize>(Count));
    return In->good() && static_cast<size_t>(In->gcount()) == Count;
}

// False also when the chunk runs past End, the end of the list that holds it.
bool KaCAviReader::ReadChunkHeader(uint64_t Position, uint64_t End, uint32_t &Id, uint32_t &Size)
{
    uint8_t Header[8];
    if (!ReadAt(Position, Header, sizeof Header))
        return Fail("cannot read the chunk at offset " + std::to_string(Position));
    Id = KaReadU32(Header);
    Size = KaReadU32(Header + 4);
    // Callers only reach here with Position + 8 <= End, so End - Position - 8 cannot wrap.
    if (Size > End - Position - 8)
        return Fail("chunk " + Name(Id) + " at offset " + std::to_string(Position) + " holds " +
                    std::to_string(Size) + " bytes but its list ends at offset " + std::to_string(End));
    return true;
}

bool KaCAviReader::ReadTopLevel(uint64_t RiffEnd)
{
    // Starts after the 12-byte RIFF header (id, size, "AVI ").
    uint64_t Position = 12;
    while (Position + 8 <= RiffEnd)
    {
        uint32_t Id = 0;
        uint32_t Size = 0;
        if (!ReadChunkHeader(Position, RiffEnd, Id, Size))
            return false;
        const uint64_t Data = Position + 8;
        if (Id == ListId)
        {
            uint8_t Type[4];
            if (Size < 4 || !ReadAt(Data, Type, 4))
                return Fail("LIST at offset " + std::to_string(Position) + " is too short for its type");
            // A header list is read only while no video stream is known, so a later hdrl is looked
            // at only if earlier ones held none.
            if (KaReadU32(Type) == HeaderListType && !HaveVideo && !ReadHeaderList(Data + 4, Size - 4))
                return false;
            if (KaReadU32(Type) == MoviType && MoviEnd == 0)
            {
                MoviBegin = Data;
                MoviEnd = Data + Size;
            }
        }
        else if (Id == IndexId && !HaveIndex)
        {
            HaveIndex = true;
            IndexPosition = Data;
            IndexSize = Size;
        }
        Position = Data + Size + (Size & 1);
    }
    return true;
}

bool KaCAviReader::ReadHeaderList(uint64_t Position, uint32_t Size)
{
    if (Size > MaxHeaderList)
        return Fail("header list of " + std::to_string(Size) + " bytes is too large");
    std::vector<uint8_t> List(Size);
    if (!ReadAt(Position, List.data(), Size))
        return Fail("cannot read the header list");
    // Counts every strl, video or not, so the number matches the stream's place in the file, which
    // names its frame chunks.
    int StreamIndex = 0;
    bool Ok = true;
    const uint32_t Bad = WalkChunks(List.data(), Size, [&](uint32_t Id, const uint8_t *Data, uint32_t ChunkSize) {
        // Ok stops further stream lists once one fails, so that failure's message is kept rather
        // than an overrun's.
        if (Ok && Id == ListId && ChunkSize >= 4 && KaReadU32(Data) == StreamListType)
            Ok = ReadStreamList(Data + 4, ChunkSize - 4, StreamIndex++);
    });
    if (!Ok)
        return false;
    if (Bad != 0)
        return Fail("chunk " + Name(Bad) + " runs past the end of the header list");
    return true;
}

// Only the first video stream is kept; its number names its frame chunks ("00db").
bool KaCAviReader::ReadStreamList(const uint8_t *Data, uint32_t Size, int Number)
{
    const uint8_t *Header = nullptr;
    const uint8_t *Format = nullptr;
    uint32_t HeaderSize = 0;
    uint32_t FormatSize = 0;
    const uint32_t Bad = WalkChunks(Data, Size, [&](uint32_t Id, const uint8_t *Body, uint32_t ChunkSize) {
        // Only the first strh and the first strf of the list are kept.
        if (Id == StreamHeaderId && Header == nullptr)
        {
            Header = Body;
            HeaderSize = ChunkSize;
        }
        if (Id == StreamFormatId && Format == nullptr)
        {
            Format = Body;
            FormatSize = ChunkSize;
        }
    });
    if (Bad != 0)
        return Fail("chunk " + Name(Bad) + " runs past the end of its stream list");
    // Other streams, later video streams and streams past 99 (whose number needs more than the two
    // digits of a chunk id) are passed over without error.
    if (HaveVideo || Number > 99 || Header == nullptr || HeaderSize < 4 || KaReadU32(Header) != VideoType)
        return true;
    if (Format == nullptr)
        return Fail("the video stream has no format chunk");
    if (!ReadStreamHeader(Header, HeaderSize) || !ReadStreamFormat(Format, FormatSize))
        return false;
    StreamNumber = Number;
    HaveVideo = true;
    return true;
}

bool KaCAviReader::ReadStreamHeader(const uint8_t *Data, uint32_t Size)
{
    if (Size < StreamHeaderSize)
        return Fail("video stream header of " + std::to_string(Size) + " bytes is too short");
    // Scale at 20, Rate at 24 and Length at 32 are the stream header's dwScale, dwRate and
    // dwLength; frames per second is Rate / Scale.
    Scale = KaReadU32(Data + 20);
    Rate = KaReadU32(Data + 24);
    StreamLength = KaReadU32(Data + 32);
    return true;
}

bool KaCAviReader::ReadStreamFormat(const uint8_t *Data, uint32_t Size)
{
    if (Size < BitmapHeaderSize)
        return Fail("video format of " + std::to_string(Size) + " bytes is too short for a bitmap header");
    // The bitmap header's own size; a palette starts right after it.
    const uint32_t HeaderSize = KaReadU32(Data);
    if (HeaderSize < BitmapHeaderSize || HeaderSize > Size)
        return Fail("bitmap header size " + std::to_string(HeaderSize) + " does not fit its format chunk of " +
                    std::to_string(Size) + " bytes");
    const int32_t W = KaReadI32(Data + 4);
    const int32_t H = KaReadI32(Data + 8);
    if (W <= 0 || W > MaxDimension || H == 0 || H < -MaxDimension || H > MaxDimension)
        return Fail("frame size " + std::to_string(W) + " x " + std::to_string(H) + " not supported");
    const uint32_t Compression = KaReadU32(Data + 16);
    if (Compression != 0)
        return Fail("compression " + Name(Compression) + " not supported, only uncompressed frames");
    BitCount = KaReadU16(Data + 14);
    if (BitCount != 8 && BitCount != 24 && BitCount != 32)
        return Fail(std::to_string(BitCount) + " bits a pixel not supported");
    if (BitCount == 8)
    {
        const uint32_t Used = KaReadU32(Data + 32);
        // For 8 bits a pixel, a colour count of 0 means a full 256-entry palette.
        const uint32_t Colours = Used == 0 ? 256 : Used;
        // Each palette entry takes 4 bytes, which must fit between the header and the end of the
        // format chunk.
        if (Colours > 256 || static_cast<uint64_t>(Colours) * 4 > Size - HeaderSize)
            return Fail("palette of " + std::to_string(Colours) + " colours does not fit its format chunk");
        std::memcpy(Palette, Data + HeaderSize, static_cast<size_t>(Colours) * 4);
    }
    Width = W;
    // A negative height marks rows stored top-down.
    Height = H < 0 ? -H : H;
    TopDown = H < 0;
    // Rows are padded to whole 4-byte words: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
    // bytes, 9 of them used.
    RowBytes = ((static_cast<uint32_t>(Width) * BitCount + 31) / 32) * 4;
    FrameBytes = static_cast<uint64_t>(RowBytes) * Height;
    return true;
}

bool KaCAviReader::CheckStream()
{
    if (!HaveVideo)
        return Fail("no video stream");
    if (MoviEnd == 0)
        return Fail("no movi list");
    if (Rate == 0)
        return Fail("the video stream's rate is 0");
    // Rejects a frame larger than the whole file before Open sizes Chunk by FrameBytes.
    if (FrameBytes > FileSize)
        return Fail("a frame of " + std::to_string(Width) + " x " + std::to_string(Height) + " needs " +
                    std::to_string(FrameBytes) + " bytes, more than the file holds");
    return true;
}

bool KaCAviReader::IsFrameChunk(uint32_t Id) const
{
    // Two ASCII digits in the low bytes: stream 12 gives "12", matching "12db" or "12dc".
    const uint32_t Digits = static_cast<uint32_t>('0' + StreamNumber / 10) |
                            (static_cast<uint32_t>('0' + StreamNumber % 10) << 8);
    return (Id & 0xFFFF) == Digits && ((Id >> 16) == ('d' | ('b' << 8)) || (Id >> 16) == ('d' | ('c' << 8)));
}

// Offsets count from the "movi" type, or, as some writers have it, from the file's start:
// the first frame entry decides, and every entry must then name its own chunk.
bool KaCAviReader::ReadIndex()
{
    if (IndexSize % IndexEntrySize != 0)
        return Fail("idx1 of " + std::to_string(IndexSize) + " bytes is not a whole number of entries");
    // IndexSize came from a chunk header already checked against the RIFF size, so it fits the
    // file.
    std::vector<uint8_t> Index(IndexSize);
    if (!ReadAt(IndexPosition, Index.data(), IndexSize))
        return Fail("cannot read idx1");
    uint64_t Base = 0;
    bool HaveBase = false;
    for (uint32_t k = 0; k < IndexSize / IndexEntrySize; ++k)
    {
        const uint8_t *Entry = &Index[static_cast<size_t>(k) * IndexEntrySize];
        const uint32_t Id = KaReadU32(Entry);
        const uint32_t Offset = KaReadU32(Entry + 8);
        const uint32_t Size = KaReadU32(Entry + 12);
        if (!IsFrameChunk(Id))
            continue;
        // The base is found once, from the first entry naming the stream, and then holds for every
        // later entry.
        if (!HaveBase)
            HaveBase = FindIndexBase(Offset, Id, Size, Base);
        if (!HaveBase || !IndexEntryFits(Base + Offset, Id, Size))
            return Fail("idx1 entry " + std::to_string(k) + " (offset " + std::to_string(Offset) + ", " +
                        std::to_string(Size) + " bytes) does not point at its chunk in the movi list");
        // The 8 skips the frame chunk's own header, so Position points at its pixel data.
        Frames.push_back({Base + Offset + 8, Size});
    }
    return true;
}

bool KaCAviReader::FindIndexBase(uint32_t Offset, uint32_t Id, uint32_t Size, uint64_t &Base)
{
    // MoviBegin is tried before 0, so an offset that fits both ways is read as counting from
    // "movi".
    for (const uint64_t Candidate : {MoviBegin, static_cast<uint64_t>(0)})
        if (IndexEntryFits(Candidate + Offset, Id, Size))
        {
            Base = Candidate;
            return true;
        }
    return false;
}

bool KaCAviReader::IndexEntryFits(uint64_t Position, uint32_t Id, uint32_t Size)
{
    // The entry must lie inside movi after its type field; the sums are 64-bit, so Size cannot
    // overflow them.
    if (Position < MoviBegin + 4 || Position + 8 + Size > MoviEnd)
        return false;
    uint8_t Header[8];
    return ReadAt(Position, Header, sizeof Header) && KaReadU32(Header) == Id && KaReadU32(Header + 4) == Size;
}

// Collects frame chunks in file order; Begin skips the "movi" type, and a "rec " list is walked
// recursively while Depth is under MaxNesting, while other lists are passed over.
bool KaCAviReader::ScanMovi(uint64_t Begin, uint64_t End, int Depth)
{
    uint64_t Position = Begin;
    while (Position + 8 <= End)
    {
        uint32_t Id = 0;
        uint32_t Size = 0;
        if (!ReadChunkHeader(Position, End, Id, Size))
            return false;
        const uint64_t Data = Position + 8;
        if (Id == ListId)
        {
            uint8_t Type[4];
            if (Size < 4 || !ReadAt(Data, Type, 4))
                return Fail("LIST at offset " + std::to_string(Position) + " is too short for its type");
            if (KaReadU32(Type) == RecordType && Depth < MaxNesting && !ScanMovi(Data + 4, Data + Size, Depth + 1))
                return false;
        }
        else if (IsFrameChunk(Id))
            Frames.push_back({Data, Size});
        Position = Data + Size + (Size & 1);
    }
    return true;
}

int KaCAviReader::SampleToTime(int Sample) const
{
    if (Rate == 0 || Sample <= 0)
        return 0;
    // 128 bits keep Sample * Scale * 1000 from overflowing: Scale 1, Rate 25, sample 50 gives 2000
    // ms.
    const unsigned __int128 Time = static_cast<unsigned __int128>(Sample) * Scale * 1000u / Rate;
    return Time > INT_MAX ? INT_MAX : static_cast<int>(Time);
}

bool KaCAviReader::DecodeFrame(int Index)
{
    if (Index < 0 || Index >= Length)
        return false;
    const KaCFrameChunk &Frame = Frames[static_cast<size_t>(Index)];
    // A chunk shorter than a full frame is refused; a longer one has only its first FrameBytes
    // read.
    if (Frame.Size < FrameBytes || !ReadAt(Frame.Position, Chunk.data(), FrameBytes))
        return false;
    DecodeRows(Chunk.data());
    return true;
}

// Rows are stored bottom-up unless the height was negative; the palette is blue,
// green, red, unused.
void KaCAviReader::DecodeRows(const uint8_t *Source)
{
    const size_t OutRow = static_cast<size_t>(Width) * 3;
    for (int y = 0; y < Height; ++y)
    {
        // Pixels always end up in bottom-up order: a top-down frame's last stored row becomes
        // Pixels row 0.
        const int Row = TopDown ? Height - 1 - y : y;
        const uint8_t *Line = Source + static_cast<size_t>(Row) * RowBytes;
        uint8_t *Out = &Pixels[static_cast<size_t>(y) * OutRow];
        if (BitCount == 24)
        {
            // Copying only OutRow bytes drops the row's padding; the bytes stay in the file's
            // blue, green, red order.
            std::memcpy(Out, Line, OutRow);
            continue;
        }
        for (int x = 0; x < Width; ++x, Out += 3)
        {
            // A 32-bit pixel keeps its first three bytes; an 8-bit pixel is its palette entry's
            // first three.
            const uint8_t *Pixel = BitCount == 32 ? Line + 4 * x : Palette[Line[x]];
            Out[0] = Pixel[0];
            Out[1] = Pixel[1];
            Out[2] = Pixel[2];
        }
    }
}
