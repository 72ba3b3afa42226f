/* The frame's peer in scripts/bench_compare.sh: an SDL 1.2 + OpenGL program doing the
 * engine's work for the shipped sky box and its frame counter, and nothing else.
 *   peer_sky WIDTH HEIGHT TEXTURE_FOLDER sky|text
 * Start-up uploads "errortexturenotfound", "font" and, with "sky", the six box faces the
 * way the engine's texture loader does (compressed internal format, built mipmaps, driver
 * mipmap generation, strongest anisotropy, the compressed read-back). Each frame clears,
 * draws the six faces as textured quads ("sky" only), the FPS line through 256 glyph
 * display lists in a 2D view with additive blending, flushes and swaps, until SDL reports
 * a quit (SIGTERM included). */
#define GL_GLEXT_PROTOTYPES
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char *const Faces[6] = {"front", "back", "top", "bottom", "right", "left"};

/* Front, back, top, bottom, right, left as s, t, x, y, z: the engine's box. */
static const float Corners[6][4][5] = {
    {{0, 1, -1, 1, 1}, {1, 1, 1, 1, 1}, {1, 0, 1, -1, 1}, {0, 0, -1, -1, 1}},
    {{0, 0, 1, -1, -1}, {0, 1, 1, 1, -1}, {1, 1, -1, 1, -1}, {1, 0, -1, -1, -1}},
    {{1, 1, 1, 1, -1}, {1, 0, 1, 1, 1}, {0, 0, -1, 1, 1}, {0, 1, -1, 1, -1}},
    {{1, 0, -1, -1, 1}, {0, 0, 1, -1, 1}, {0, 1, 1, -1, -1}, {1, 1, -1, -1, -1}},
    {{0, 0, 1, -1, 1}, {0, 1, 1, 1, 1}, {1, 1, 1, 1, -1}, {1, 0, 1, -1, -1}},
    {{0, 1, -1, 1, -1}, {1, 1, -1, 1, 1}, {1, 0, -1, -1, 1}, {0, 0, -1, -1, -1}},
};

/* An uncompressed 24-bit TGA as red, green, blue rows in file order. */
static unsigned char *ReadTga(const char *Path, int *Width, int *Height)
{
    FILE *file = fopen(Path, "rb");
    unsigned char header[18];
    if (!file || fread(header, 1, 18, file) != 18 || header[2] != 2 || header[16] != 24)
    {
        fprintf(stderr, "peer_sky: %s is no 24-bit TGA\n", Path);
        exit(1);
    }
    *Width = header[12] | header[13] << 8;
    *Height = header[14] | header[15] << 8;
    fseek(file, 18 + header[0], SEEK_SET);
    const size_t size = (size_t)*Width * *Height * 3;
    unsigned char *pixels = malloc(size);
    if (fread(pixels, 1, size, file) != size)
        exit(1);
    fclose(file);
    for (size_t i = 0; i < size; i += 3)
    {
        const unsigned char blue = pixels[i];
        pixels[i] = pixels[i + 2];
        pixels[i + 2] = blue;
    }
    return pixels;
}

static GLuint LoadTexture(const char *Folder, const char *Name)
{
    char path[4096];
    snprintf(path, sizeof path, "%s/%s.tga", Folder, Name);
    int width, height;
    unsigned char *pixels = ReadTga(path, &width, &height);
    GLuint texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_COMPRESSED_RGB_ARB, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    free(pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glHint(GL_GENERATE_MIPMAP_HINT_SGIS, GL_NICEST);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    GLint anisotropy = 0;
    glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    GLint compressed = 0, format = 0, size = 0, levelWidth = 0, levelHeight = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_ARB, &compressed);
    if (compressed == GL_TRUE)
    {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &size);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &levelWidth);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &levelHeight);
        void *blocks = malloc((size_t)size);
        glGetCompressedTexImageARB(GL_TEXTURE_2D, 0, blocks);
        glCompressedTexImage2DARB(GL_TEXTURE_2D, 0, (GLenum)format, levelWidth, levelHeight, 0, size, blocks);
        free(blocks);
    }
    return texture;
}

/* 16 x 16 glyphs, 12 units square, 10 units of advance. */
static GLuint BuildFont(void)
{
    const GLuint base = glGenLists(256);
    for (int i = 0; i < 256; ++i)
    {
        const float u = (float)(i % 16) / 16.0f, v = 1.0f - (float)(i / 16) / 16.0f;
        glNewList(base + i, GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(u, v - 0.0625f);
        glVertex2i(0, 0);
        glTexCoord2f(u + 0.0625f, v - 0.0625f);
        glVertex2i(12, 0);
        glTexCoord2f(u + 0.0625f, v);
        glVertex2i(12, 12);
        glTexCoord2f(u, v);
        glVertex2i(0, 12);
        glEnd();
        glTranslated(10, 0, 0);
        glEndList();
    }
    return base;
}

static void DrawText(GLuint Font, GLuint FontTexture, int Width, int Height, const char *Text)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, Width, 0, Height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, FontTexture);
    glPushMatrix();
    glTranslated(20, Height - 50, 0.0);
    glListBase(Font - 32);
    glCallLists((GLsizei)strlen(Text), GL_UNSIGNED_BYTE, Text);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

static void DrawSky(const GLuint *Textures)
{
    glDisable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glPushMatrix();
    glScalef(1000.0f, 1000.0f, 1000.0f);
    for (int face = 0; face < 6; ++face)
    {
        glBindTexture(GL_TEXTURE_2D, Textures[face]);
        glBegin(GL_QUADS);
        for (int c = 0; c < 4; ++c)
        {
            glTexCoord2f(Corners[face][c][0], Corners[face][c][1]);
            glVertex3f(Corners[face][c][2], Corners[face][c][3], Corners[face][c][4]);
        }
        glEnd();
    }
    glPopMatrix();
}

int main(int argc, char *argv[])
{
    if (argc != 5)
    {
        fprintf(stderr, "usage: peer_sky WIDTH HEIGHT TEXTURE_FOLDER sky|text\n");
        return 2;
    }
    const int width = atoi(argv[1]), height = atoi(argv[2]);
    const int sky = strcmp(argv[4], "sky") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 32);
    if (!SDL_SetVideoMode(width, height, 32, SDL_OPENGL))
        return 1;
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    LoadTexture(argv[3], "errortexturenotfound");
    const GLuint fontTexture = LoadTexture(argv[3], "font");
    GLuint faces[6];
    for (int i = 0; sky && i < 6; ++i)
    {
        char name[64];
        snprintf(name, sizeof name, "skybox_%s", Faces[i]);
        faces[i] = LoadTexture(argv[3], name);
    }
    const GLuint font = BuildFont();

    char text[64] = "";
    Uint32 lastUpdate = 0;
    int frames = 0;
    int running = 1;
    while (running)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                running = 0;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        /* The engine's built-in camera: 45 degrees, clipped at 1 and 20000, at the origin. */
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glViewport(0, 0, width, height);
        gluPerspective(45.0, (double)width / height, 1.0, 20000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (sky)
            DrawSky(faces);
        ++frames;
        const Uint32 now = SDL_GetTicks();
        if (now - lastUpdate > 1000)
        {
            lastUpdate = now;
            snprintf(text, sizeof text, "Frames Per Second: %d Face: %d", frames, 0);
            frames = 0;
        }
        DrawText(font, fontTexture, width, height, text);
        glFlush();
        SDL_GL_SwapBuffers();
    }
    SDL_Quit();
    return 0;
}
