<path d="M 7.5 9 C 7.5 3 12 1 16 1 C 20 1 24.5 3 24.5 9 Z" fill="#a86a3c"/><path d="M 16 9 L 29 9 C 29 11 26 11.5 22 10.5 Z" fill="#7a4522"/><circle cx="16" cy="1.5" r="1" fill="#7a4522"/>
