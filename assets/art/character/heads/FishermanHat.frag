<path d="M 5 9 L 27 9 L 24 7 C 24 2 20 0.5 16 0.5 C 12 0.5 8 2 8 7 Z" fill="#8a8a3a"/><path d="M 8 7 L 24 7" stroke="#5e5e22"/><circle cx="20" cy="4" r="1.2" fill="#ee3b3b"/>
